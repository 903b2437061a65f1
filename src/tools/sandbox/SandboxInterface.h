// The sandbox's interface, registered beside the game's: the side switch bar over the battle
// screen and the end popup that names the winning side.
#pragma once

#include "platform/widgets/InterfaceTemplate.h"

namespace game {

// Where its interface template files are, below the resources (UI/, Screens/, Popups/ there).
constexpr const char* kSandboxTemplateRoot = "Tools/Sandbox";

// The component types of those templates, process-wide; call before reading them.
void RegisterSandboxTypes();

// The types and the template files, after the game's interface is registered; the report holds
// the templates that do not build and those built by name that are missing.
widgets::TemplateReport RegisterSandboxInterface(host::Runtime& runtime);

}  // namespace game
