// The check every command makes once the boot scene is up: the resource folder, the
// configuration texts and every level file. The game and the tools stop with the error
// (exit status 2) instead of running on half the data.
#pragma once

#include <string>

#include "platform/host/Runtime.h"

namespace game {

// The first error found ("" when none), in a form that names the file and the member; each
// warning goes to the log and to stderr.
std::string CheckGameData(const host::Runtime& runtime);

}  // namespace game
