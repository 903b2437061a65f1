// `skirmish icons`: the unit icon pictures of the interface, drawn from the units' character art.
#pragma once

#include <filesystem>
#include <string>

namespace app {

struct IconsOptions {
  std::string out;   // the folder; empty: the sprites folder under the resources
  int size = 128;    // pixels square
  bool app = false;  // the program's menu icons instead: <out>/<px>/<APP_ICON_NAME>.png, scalable/*.svg
};

// The desktop name of the program's icon, as the menu entry and the metainfo name it.
inline constexpr const char* APP_ICON_NAME = "org.skirmish.skirmish";
// The sizes of the icon theme's folders a desktop looks in, in pixels (and "scalable", an SVG).
inline constexpr int APP_ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The program's icon of `px` pixels for its window: the installed one in the hicolor theme beside
// the resources (<prefix>/share/icons/hicolor/<px>x<px>/apps), else the source tree's
// packaging/icons/<px>; empty when neither has it.
std::string AppIconFile(int px);

// 0; 1 when an icon could not be drawn; 2 when one could not be written.
int RunIcons(const IconsOptions& options);

}  // namespace app
