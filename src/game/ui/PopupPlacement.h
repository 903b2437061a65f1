// Where a popup stands: inside the part of the screen the advert strips leave free.
#pragma once

namespace host {
class SceneObject;
}  // namespace host

namespace widgets {
class UIRoot;
}  // namespace widgets

namespace game {

// Kept between a popup that had to be fitted and the edges of the free area (interface units).
inline constexpr float POPUP_MARGIN = 8;

// Places a popup (a child of the popup container) so that what it shows — every active widget
// below it but its full-screen backdrop "BlackSprite" — lies inside the free area of `root`: at
// its designed place and size (centred, scale 1) when that fits within POPUP_MARGIN of the
// edges, else shrunk and moved no more than it takes. Its depth is kept.
void FitPopup(host::SceneObject& popup, const widgets::UIRoot& root);

}  // namespace game
