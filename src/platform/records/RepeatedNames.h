// The first member name written twice in one object of a JSON text. JsonCpp's tree keeps only
// the last of a repeated name, so the repeat is looked for in the text itself, once, for every
// object of every text the game reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace records {

struct RepeatedName {
  std::string path;  // the member as the reader names it: "Knight.speed", "map.tileSize", "[2].a"
  std::string name;
};

// `text` is valid JSON with every string in double quotes; comments are passed over.
std::optional<RepeatedName> FindRepeatedName(std::string_view text);

}  // namespace records
