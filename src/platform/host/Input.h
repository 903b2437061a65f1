// Pointer and key input. The front end (or the headless driver) feeds events between frames;
// the runtime turns them into one snapshot at the start of each frame.
//
// The primary pointer is the left mouse button or the first finger down; it is what taps and
// drags read. Fingers are reported apart as well (the first two down, for pinching): the
// primary finger is both the pointer and a finger, a second finger only a finger.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/KeyBindings.h"
#include "platform/host/Keys.h"
#include "platform/host/Math.h"

namespace host {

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

  std::string keyName;  // while KeyBindings::capturing: the physical key pressed, by its name

  bool KeyDown(Key k) const { return keysDown[static_cast<size_t>(k)]; }
  // No pointer, finger, key or wheel: a frame that nobody touched.
  bool Idle() const {
    for (bool k : keysDown)
      if (k) return false;
    return keyName.empty() && !pointerDown && !pointerUp && !pointerHeld && !pointerMoved && wheel == 0 &&
           fingerCount == 0;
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
  // A physical key by its name, while the game waits for one (KeyBindings::capturing).
  void KeyNamed(std::string name) { keyName_ = std::move(name); }
  // The player's keys: the front end reads them as it maps keys, the game changes them.
  KeyBindings& Bindings() { return bindings_; }
  const KeyBindings& Bindings() const { return bindings_; }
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
    s.keyName = std::move(keyName_);
    keyName_.clear();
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
  std::string keyName_;
  KeyBindings bindings_;
};

}  // namespace host
