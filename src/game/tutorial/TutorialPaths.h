// The object paths a tutorial script names, and whether each leads somewhere, so a renamed
// widget or column shows up as a failed check instead of a tutorial that waits forever.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/config/TutorialConfig.h"

namespace host {
class Runtime;
}

namespace game {

// Every non-empty object path of the script (focus targets, hand targets, ui and button
// conditions), each once, in the order they first appear.
std::vector<std::string> TutorialObjectPaths(const TutorialConfig& script);

// Whether `path` leads to an object of the interface as its templates build it: the top-level
// segment is the template "UI/" + that name; below a manager's screen or popup container a name
// is the screen ("Screens/Screen" + name) or popup ("Popups/" + name) loaded there; a number
// under an object with children is a pool or grid item (a copy of the first child).
bool ResolvesInInterfaceTemplates(host::Runtime& runtime, std::string_view path);

// The paths of the script that lead nowhere: neither in the interface templates nor among the
// active objects of the runtime's current scene.
std::vector<std::string> UnresolvedTutorialPaths(host::Runtime& runtime, const TutorialConfig& script);

}  // namespace game
