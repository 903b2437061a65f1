// The game's interface, ready to be created: the toolkit's widgets, the manager, the battle
// screen's and popups' classes registered for templates, and the game's template files read
// (UI/, Screens/ and Popups/ of the resources). The tools register theirs beside these.
#pragma once

#include "platform/widgets/InterfaceTemplate.h"

namespace host {
class Runtime;
}

namespace game {

// Registers the component types and the template files. The report holds, besides the files
// that do not build, every template the game builds by name that is not there.
widgets::TemplateReport RegisterInterface(host::Runtime& runtime);

}  // namespace game
