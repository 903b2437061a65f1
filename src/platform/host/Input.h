// Pointer and key input. The front end (or the headless driver) feeds events between frames;
// the runtime turns them into one snapshot at the start of each frame.
#pragma once

#include <array>

#include "platform/host/Math.h"

namespace host {

enum class Key { Escape, Space, Count };

// What the frame sees. Screen positions are in pixels with the origin at the bottom left.
struct InputSnapshot {
  bool pointerDown = false;  // the primary pointer went down during the last frame
  bool pointerUp = false;    // ... was released during the last frame
  bool pointerHeld = false;  // ... is down now
  Vec2 pointerPosition;
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};  // pressed during the last frame

  bool KeyDown(Key k) const { return keysDown[static_cast<size_t>(k)]; }
};

class InputQueue {
 public:
  void PointerDown(Vec2 screen) {
    position_ = screen;
    held_ = true;
    down_ = true;
  }
  void PointerMove(Vec2 screen) { position_ = screen; }
  void PointerUp(Vec2 screen) {
    position_ = screen;
    held_ = false;
    up_ = true;
  }
  void KeyPressed(Key k) { keys_[static_cast<size_t>(k)] = true; }

  // The snapshot of everything since the last one; the edge flags start over.
  InputSnapshot Take() {
    InputSnapshot s{down_, up_, held_, position_, keys_};
    down_ = up_ = false;
    keys_ = {};
    return s;
  }

 private:
  bool down_ = false, up_ = false, held_ = false;
  Vec2 position_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace host
