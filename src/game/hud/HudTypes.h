// Registers the battle screen and its widgets with the interface templates' type registry.
#pragma once

namespace game {

void RegisterHudTypes();

}  // namespace game
