// The game's popups by class name, for code that opens them without seeing their classes (the
// battle controller, the level manager). Each name is also its template: "Popups/" + name.
#pragma once

namespace game {

inline constexpr const char* POPUP_GAME_END = "PopupGameEnd";
inline constexpr const char* POPUP_LOADING = "PopupLoading";
inline constexpr const char* POPUP_UNIT_INFO = "PopupUnitInfo";
inline constexpr const char* POPUP_SETTINGS = "PopupSettings";
inline constexpr const char* POPUP_PAUSE = "PopupPause";
inline constexpr const char* POPUP_LEVELS = "PopupLevels";
inline constexpr const char* POPUP_KEYS = "PopupKeys";

}  // namespace game
