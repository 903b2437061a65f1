// `skirmish icons`: the unit icon pictures of the interface, drawn from the units' character art.
#pragma once

#include <string>

namespace app {

struct IconsOptions {
  std::string out;  // the folder; empty: the sprites folder under the resources
  int size = 128;   // pixels square
};

// 0, or 1 when an icon could not be drawn or written.
int RunIcons(const IconsOptions& options);

}  // namespace app
