// The unit icons of the interface ("icon_unit_<type>"), drawn from the units' own character
// art: a unit of the player's side made from the unit template, standing idle with its weapon
// (and horse), seen from the front and a little to the side.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/art/IconStudio.h"

namespace host {
class Runtime;
}

namespace app {

// The sprite name of a unit type's icon.
std::string UnitIconName(const std::string& unitType);

// The icon of one unit type, `size` pixels square. The runtime must have the unit template and
// the character art registered and the unit configuration loaded; it is stepped a little (the
// unit appears and settles) and left as it was otherwise. Empty when the type or its art is
// missing.
frontend::RgbaImage UnitIcon(host::Runtime& runtime, const std::string& unitType, int size);

struct IconReport {
  std::vector<std::filesystem::path> written;
  std::vector<std::string> errors;
  bool unwritten = false;  // a picture was drawn but its file not written (and left as it was)
};

// Writes "<dir>/icon_unit_<type>.png" for every unit type of the loaded configuration, up to the
// first file that cannot be written.
IconReport WriteUnitIcons(host::Runtime& runtime, const std::filesystem::path& dir, int size);

}  // namespace app
