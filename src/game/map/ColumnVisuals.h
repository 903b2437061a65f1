// The looks of the ground kinds: one template "ColumnVisuals/<name>" per data file
// assets/ColumnVisuals/<name>.json. A visual is a stack of hexagonal prisms hanging down from
// the column top, modelled for a tile size of 1 (the level's map scales its columns to its own
// tile size). Every prism's material is colourable: the art's colour is its base, and a
// column's SetColor tints it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Templates.h"

namespace game {

// Registers every visual found under ColumnVisuals/ in the resource folder, in name order, and
// returns their names. A file that does not read logs an error and registers nothing.
std::vector<std::string> RegisterColumnVisuals(host::Templates& templates);

// Registers "ColumnVisuals/" + name from the text of its data file; false (with the error in
// the log) when the text does not read.
bool RegisterColumnVisual(host::Templates& templates, const std::string& name, std::string_view text);

}  // namespace game
