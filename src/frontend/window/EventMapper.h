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
// Delete and Backspace, S, - and =, the digits, the editor's shortcuts), after the player's own
// keys (host::KeyBindings); F11 and Alt+Enter ask the window to switch full screen.
//
// Gamepads come through SDL's game controller API, opened as SDL announces them and closed as
// they go, so one plugged in while the game runs plays at once. Their buttons are rows of the
// same key table: the d-pad the arrows, A Enter, B Escape, Start the pause menu (Escape), X
// Recall, Y Start, Back Tab, the shoulders the battle's speed down and up. The left stick is a
// d-pad past its dead zone. A direction held on either repeats as a held arrow key does, by
// Tick.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/host/Input.h"

union SDL_Event;
struct SDL_ControllerAxisEvent;
struct SDL_ControllerButtonEvent;
struct _SDL_GameController;

namespace frontend {

struct EventOutcome {
  bool quit = false;              // the window was closed, or the process was asked to stop
  bool resized = false;           // the window's size changed; ask for the new drawing size
  bool toggleFullScreen = false;  // F11 or Alt+Enter: full screen on or off
};

class EventMapper {
 public:
  // Held directions repeat after kRepeatDelayMs, then every kRepeatEveryMs.
  static constexpr uint32_t kRepeatDelayMs = 400;
  static constexpr uint32_t kRepeatEveryMs = 120;
  // The stick counts as pushed past kStickPress (of 32767) and let go under kStickRelease; in
  // between it keeps what it was, so a thumb resting near the edge does not flicker.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 10000;
  // What a gamepad gives while the keys popup waits for a key: it lets the wait go.
  static constexpr const char* kCancelName = "Escape";

  EventMapper() = default;
  EventMapper(const EventMapper&) = delete;
  EventMapper& operator=(const EventMapper&) = delete;
  ~EventMapper();  // closes the gamepads it opened

  // Window size in SDL's window coordinates and the drawing size in pixels (they differ on
  // high-density screens).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  EventOutcome Feed(const SDL_Event& event, host::InputQueue& input);

  // Once a pass, with SDL's milliseconds: held directions of the gamepads repeat.
  void Tick(uint32_t now, host::InputQueue& input);
  // What the key table makes by default, for the keys popup to show.
  static void Publish(host::KeyBindings& bindings);
  int Gamepads() const { return static_cast<int>(pads_.size()); }

  // The game should be paused: the window lost the focus or was minimised.
  bool WantsPause() const { return unfocused_ || minimised_; }

 private:
  host::Vec2 FromWindow(float x, float y) const;
  host::Vec2 FromTouch(float x, float y) const;

  static constexpr int kStickSource = -1;  // a held direction's source: a button, or the stick
  struct Pad {
    _SDL_GameController* controller = nullptr;
  };
  struct Stick {
    int16_t x = 0, y = 0;
    std::optional<host::Key> dir;
  };
  struct Held {
    int pad = 0, source = 0;
    host::Key key;
    uint32_t next = 0;  // when it repeats
  };
  void Open(int deviceIndex);
  void Close(int instanceId);
  void Button(const SDL_ControllerButtonEvent& b, bool down, host::InputQueue& input);
  void Axis(const SDL_ControllerAxisEvent& a, host::InputQueue& input);
  void Press(host::Key key, int pad, int source, uint32_t now, host::InputQueue& input);
  void Release(int pad, int source);

  std::map<int, Pad> pads_;  // by SDL's instance id
  std::map<int, Stick> sticks_;
  std::vector<Held> held_;
  float windowWidth_ = 1280, windowHeight_ = 720;
  float pixelWidth_ = 1280, pixelHeight_ = 720;
  std::optional<int64_t> finger_;
  bool unfocused_ = false;
  bool minimised_ = false;
};

}  // namespace frontend
