// `skirmish icons`: the unit icon pictures of the interface, drawn from the units' character art.
#pragma once

#include <string>

namespace app {

struct IconsOptions {
  std::string out;   // the folder; empty: the sprites folder under the resources
  int size = 128;    // pixels square
  bool app = false;  // the program's menu icons instead: <out>/<px>/<APP_ICON_NAME>.png
};

// The desktop name of the program's icon, as the menu entry and the metainfo name it.
inline constexpr const char* APP_ICON_NAME = "org.skirmish.Skirmish";

// 0; 1 when an icon could not be drawn; 2 when one could not be written.
int RunIcons(const IconsOptions& options);

}  // namespace app
