// Registers the popups' component types, and those of the house adverts, for interface templates.
#pragma once

namespace game {

void RegisterPopupTypes();

}  // namespace game
