// The sandbox's interface, registered beside the game's: the side switch bar over the battle
// screen and the end popup that names the winning side.
#pragma once

namespace host {
class Runtime;
}

namespace game {

// Where its interface template files are, below the resources (UI/, Screens/, Popups/ there).
constexpr const char* kSandboxTemplateRoot = "Tools/Sandbox";

// The component types of those templates, process-wide; call before reading them.
void RegisterSandboxTypes();

// The types and the template files, after the game's interface is registered.
void RegisterSandboxInterface(host::Runtime& runtime);

}  // namespace game
