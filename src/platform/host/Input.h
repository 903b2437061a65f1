// Pointer and key input. The front end (or the headless driver) feeds events between frames;
// the runtime turns them into one snapshot at the start of each frame.
//
// The primary pointer is the left mouse button or the first finger down; it is what taps and
// drags read. Fingers are reported apart as well (the first two down, for pinching): the
// primary finger is both the pointer and a finger, a second finger only a finger.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/Math.h"

namespace host {

// Keys by what they mean to the game; the front end's key table (EventMapper) says which
// physical keys make them, so remapping is a change there alone. Undo, Redo, Save and Play are
// the level editor's shortcuts (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z; Ctrl+S; F5) and Previous is
// Shift+Tab, so the game never sees modifier keys. Next is Tab, Activate is Enter, Recall is
// Delete or Backspace, Start is S; the digits are the number row (and the keypad).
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
  Count
};

// The number row in its order on the keyboard: 1 … 9, then 0.
inline constexpr Key kNumberRow[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                     Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};

struct Finger {
  int64_t id = 0;
  Vec2 position;  // pixels from the bottom left
};

// What the frame sees. Screen positions are in pixels with the origin at the bottom left.
struct InputSnapshot {
  static constexpr int kMaxFingers = 2;

  bool pointerDown = false;  // the primary pointer went down during the last frame
  bool pointerUp = false;    // ... was released during the last frame
  bool pointerHeld = false;  // ... is down now
  Vec2 pointerPosition;
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};  // pressed during the last frame
  bool pointerMoved = false;  // the primary pointer's position changed during the last frame
  float wheel = 0;            // mouse wheel notches during the last frame; positive turns away from the user
  std::array<Finger, kMaxFingers> fingers{};  // down now, in the order they went down
  int fingerCount = 0;

  bool KeyDown(Key k) const { return keysDown[static_cast<size_t>(k)]; }
  // No pointer, finger, key or wheel: a frame that nobody touched.
  bool Idle() const {
    for (bool k : keysDown)
      if (k) return false;
    return !pointerDown && !pointerUp && !pointerHeld && !pointerMoved && wheel == 0 && fingerCount == 0;
  }
};

class InputQueue {
 public:
  void PointerDown(Vec2 screen) {
    MoveTo(screen);
    held_ = true;
    down_ = true;
  }
  void PointerMove(Vec2 screen) { MoveTo(screen); }
  void PointerUp(Vec2 screen) {
    MoveTo(screen);
    held_ = false;
    up_ = true;
  }
  void KeyPressed(Key k) { keys_[static_cast<size_t>(k)] = true; }
  void Wheel(float notches) { wheel_ += notches; }

  // Fingers by id; moving or lifting a finger that is not down does nothing.
  void FingerDown(int64_t id, Vec2 screen) {
    FingerUp(id);
    fingers_.push_back({id, screen});
  }
  void FingerMove(int64_t id, Vec2 screen) {
    for (Finger& f : fingers_)
      if (f.id == id) f.position = screen;
  }
  void FingerUp(int64_t id) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
  }

  // The snapshot of everything since the last one; the edge flags and the wheel start over.
  InputSnapshot Take() {
    InputSnapshot s;
    s.pointerDown = down_;
    s.pointerUp = up_;
    s.pointerHeld = held_;
    s.pointerPosition = position_;
    s.keysDown = keys_;
    s.pointerMoved = moved_;
    s.wheel = wheel_;
    for (const Finger& f : fingers_) {
      if (s.fingerCount == InputSnapshot::kMaxFingers) break;
      s.fingers[static_cast<size_t>(s.fingerCount++)] = f;
    }
    down_ = up_ = moved_ = false;
    wheel_ = 0;
    keys_ = {};
    return s;
  }

 private:
  void MoveTo(Vec2 screen) {
    if (!(screen == position_)) moved_ = true;
    position_ = screen;
  }

  bool down_ = false, up_ = false, held_ = false, moved_ = false;
  Vec2 position_;
  float wheel_ = 0;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::vector<Finger> fingers_;
};

}  // namespace host
