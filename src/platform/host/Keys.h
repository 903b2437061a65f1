// The game's keys, by what they mean; the player may give some of them keys of their own
// (KeyBindings).
#pragma once

namespace host {

// Keys by what they mean to the game; the front end's key table (EventMapper) says which
// physical keys and gamepad buttons make them by default. Undo, Redo, Save and Play are the
// level editor's shortcuts (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z; Ctrl+S; F5) and Previous is
// Shift+Tab, so the game never sees modifier keys. Next is Tab, Activate is Enter, Recall is
// Delete or Backspace, Start is S, Slower and Faster are - and = (and the keypad's); the digits
// are the number row (and the keypad).
enum class Key {
  Escape,
  Space,
  Digit1,
  Digit2,
  Digit3,
  Undo,
  Redo,
  Save,
  Play,
  Next,
  Previous,
  Up,
  Down,
  Left,
  Right,
  Activate,
  Recall,
  Start,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Digit0,
  Slower,
  Faster,
  Count
};

// The number row in its order on the keyboard: 1 … 9, then 0.
inline constexpr Key kNumberRow[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                     Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};

// The actions the player may give keys of their own, in the order the keys popup lists them.
inline constexpr Key kRebindable[] = {Key::Escape, Key::Next,  Key::Previous, Key::Up,
                                      Key::Down,   Key::Left,  Key::Right,    Key::Activate,
                                      Key::Recall, Key::Start, Key::Slower,   Key::Faster};

}  // namespace host
