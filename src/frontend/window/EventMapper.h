// Turns SDL events into the host's input and into what the application should do. Pure apart
// from the little it remembers (which finger is the primary pointer, why the game is paused), so
// tests can feed it events without a window.
//
// The left mouse button and the first finger down are the primary pointer; other buttons are
// ignored, and so are the mouse events SDL makes up from touches (and the touches it makes up
// from the mouse). Every real finger also goes to the host's finger list, so a second finger
// can pinch while the first stays the pointer. The vertical mouse wheel goes in notches,
// positive away from the user whatever the system's scroll direction. Screen positions go to the
// host in drawing pixels from the bottom left. Keys reach the host by the key table in
// EventMapper.cpp (Escape and Android's back key, Tab and Shift+Tab, the arrows, Enter, Space,
// Delete and Backspace, S, the digits, the editor's shortcuts); F11 and Alt+Enter ask the window
// to switch full screen.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/Input.h"

union SDL_Event;

namespace frontend {

struct EventOutcome {
  bool quit = false;              // the window was closed, or the process was asked to stop
  bool resized = false;           // the window's size changed; ask for the new drawing size
  bool toggleFullScreen = false;  // F11 or Alt+Enter: full screen on or off
};

class EventMapper {
 public:
  // Window size in SDL's window coordinates and the drawing size in pixels (they differ on
  // high-density screens).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  EventOutcome Feed(const SDL_Event& event, host::InputQueue& input);

  // The game should be paused: the window lost the focus or was minimised.
  bool WantsPause() const { return unfocused_ || minimised_; }

 private:
  host::Vec2 FromWindow(float x, float y) const;
  host::Vec2 FromTouch(float x, float y) const;

  float windowWidth_ = 1280, windowHeight_ = 720;
  float pixelWidth_ = 1280, pixelHeight_ = 720;
  std::optional<int64_t> finger_;
  bool unfocused_ = false;
  bool minimised_ = false;
};

}  // namespace frontend
