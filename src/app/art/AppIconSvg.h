// The program's icon as an SVG for the scalable size of the icon theme: the same rounded tile
// in vector form, and the knight as rows of flat-coloured runs of its own rendered picture.
#pragma once

#include <filesystem>
#include <string>

#include "app/art/UnitIcons.h"

namespace host {
class Runtime;
}

namespace app {

// The SVG text; empty when the unit's art is missing.
std::string AppIconSvg(host::Runtime& runtime);

// Writes "<dir>/scalable/<name>.svg".
IconReport WriteAppIconSvg(host::Runtime& runtime, const std::filesystem::path& dir, const std::string& name);

}  // namespace app
