// Registers the interface manager's component types for interface templates.
#pragma once

namespace game {

void RegisterUiTypes();

}  // namespace game
