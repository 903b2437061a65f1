// The game's interface, ready to be created: the toolkit's widgets, the manager, the battle
// screen's and popups' classes registered for templates, and every interface template file read.
#pragma once

namespace host {
class Runtime;
}

namespace game {

// Registers the component types and the template files; the count of templates registered.
int RegisterInterface(host::Runtime& runtime);

}  // namespace game
