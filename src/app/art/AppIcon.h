// The program's icon for desktop menus: the knight of the unit icons on a rounded blue tile in the
// colours of the interface's buttons, so the menu shows the game's own art.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/art/IconStudio.h"
#include "app/art/UnitIcons.h"

namespace host {
class Runtime;
}

namespace app {

// The unit type on the icon.
inline constexpr const char* APP_ICON_UNIT = "Knight";

// The icon, `size` pixels square; empty when the unit's art is missing (see UnitIcon).
frontend::RgbaImage AppIcon(host::Runtime& runtime, int size);

// Writes "<dir>/<size>/<name>.png" for each size, up to the first error.
IconReport WriteAppIcons(host::Runtime& runtime, const std::filesystem::path& dir, const std::string& name,
                         const std::vector<int>& sizes);

}  // namespace app
