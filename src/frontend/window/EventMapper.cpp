/*
 * Translates SDL events one at a time: Feed passes pointer, finger, wheel and key input straight
 * to the host's queue and returns what concerns the window. Keyboard and gamepad buttons are
 * looked up in one table, which Publish also reads to describe the default keys. Gamepad
 * directions go through Press, which sends the key once and notes it in held_; Tick repeats what
 * is noted there until Release or Close removes it. Positions come out right after SetSizes has
 * been told the current sizes, so it has to follow every resize.
 */
#include "frontend/window/EventMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace frontend {
namespace {

// The one table of keys and buttons: which SDL key, with which modifiers, and which gamepad
// button make which key of the game. The player's own keys (host::KeyBindings) go before it.
struct KeyRow {
  SDL_Keycode sym;    // SDLK_UNKNOWN: a gamepad button's row alone
  bool ctrl = false;  // only with Ctrl held (without: only without Ctrl)
  int shift = -1;     // 1: only with Shift, 0: only without, -1: either
  host::Key key;
  int button = SDL_CONTROLLER_BUTTON_INVALID;
};

constexpr int kNoButton = SDL_CONTROLLER_BUTTON_INVALID;

// KeyOf takes the first row that fits, so rows sharing a key must differ in their modifiers: S
// alone is Start, with Ctrl it is Save. Publish lists names in this order, which gives Recall
// "Delete" before "Backspace" and Escape the buttons "B / Start".
constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, false, -1, host::Key::Escape, SDL_CONTROLLER_BUTTON_B},
    {SDLK_AC_BACK, false, -1, host::Key::Escape, kNoButton},  // Android's back key
    // Start: the pause menu, which is what the back key opens over the battle.
    {SDLK_UNKNOWN, false, -1, host::Key::Escape, SDL_CONTROLLER_BUTTON_START},
    {SDLK_SPACE, false, -1, host::Key::Space, kNoButton},
    {SDLK_TAB, false, 0, host::Key::Next, SDL_CONTROLLER_BUTTON_BACK},
    {SDLK_TAB, false, 1, host::Key::Previous, kNoButton},
    {SDLK_UP, false, -1, host::Key::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {SDLK_DOWN, false, -1, host::Key::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {SDLK_LEFT, false, -1, host::Key::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {SDLK_RIGHT, false, -1, host::Key::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {SDLK_RETURN, false, -1, host::Key::Activate, SDL_CONTROLLER_BUTTON_A},
    {SDLK_KP_ENTER, false, -1, host::Key::Activate, kNoButton},
    {SDLK_DELETE, false, -1, host::Key::Recall, SDL_CONTROLLER_BUTTON_X},
    {SDLK_BACKSPACE, false, -1, host::Key::Recall, kNoButton},
    {SDLK_s, false, -1, host::Key::Start, SDL_CONTROLLER_BUTTON_Y},
    {SDLK_MINUS, false, -1, host::Key::Slower, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {SDLK_KP_MINUS, false, -1, host::Key::Slower, kNoButton},
    {SDLK_EQUALS, false, -1, host::Key::Faster, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {SDLK_KP_PLUS, false, -1, host::Key::Faster, kNoButton},
    {SDLK_1, false, -1, host::Key::Digit1},
    {SDLK_KP_1, false, -1, host::Key::Digit1},
    {SDLK_2, false, -1, host::Key::Digit2},
    {SDLK_KP_2, false, -1, host::Key::Digit2},
    {SDLK_3, false, -1, host::Key::Digit3},
    {SDLK_KP_3, false, -1, host::Key::Digit3},
    {SDLK_4, false, -1, host::Key::Digit4},
    {SDLK_KP_4, false, -1, host::Key::Digit4},
    {SDLK_5, false, -1, host::Key::Digit5},
    {SDLK_KP_5, false, -1, host::Key::Digit5},
    {SDLK_6, false, -1, host::Key::Digit6},
    {SDLK_KP_6, false, -1, host::Key::Digit6},
    {SDLK_7, false, -1, host::Key::Digit7},
    {SDLK_KP_7, false, -1, host::Key::Digit7},
    {SDLK_8, false, -1, host::Key::Digit8},
    {SDLK_KP_8, false, -1, host::Key::Digit8},
    {SDLK_9, false, -1, host::Key::Digit9},
    {SDLK_KP_9, false, -1, host::Key::Digit9},
    {SDLK_0, false, -1, host::Key::Digit0},
    {SDLK_KP_0, false, -1, host::Key::Digit0},
    {SDLK_z, true, 0, host::Key::Undo},
    {SDLK_z, true, 1, host::Key::Redo},
    {SDLK_y, true, -1, host::Key::Redo},
    {SDLK_s, true, -1, host::Key::Save},
    {SDLK_F5, false, -1, host::Key::Play},
};

// The buttons as the keys popup names them (an Xbox-style layout, as SDL names them).
const char* ButtonName(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "D-pad \u2191";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "D-pad \u2193";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "D-pad \u2190";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "D-pad \u2192";
    default:
      // Publish would show an empty name, so a button newly used in kKeys needs a case here.
      return "";
  }
}

// Many rows have no button and hold kNoButton; without the second test, asking for that value
// would find the first of them.
std::optional<host::Key> ButtonKey(int button) {
  for (const KeyRow& row : kKeys)
    if (row.button == button && button != kNoButton) return row.key;
  return std::nullopt;
}

// The name a physical key goes by in the player's bindings; "" with Ctrl held (the editor's
// shortcuts are never the player's).
std::string NameOf(SDL_Keycode sym, Uint16 mod) {
  if (mod & KMOD_CTRL) return "";
  const char* name = SDL_GetKeyName(sym);
  return name ? name : "";
}

// Ctrl must match exactly, Shift where the row asks for it, and Alt is not looked at. Ctrl+Shift+Z
// passes over the Undo row, which wants no Shift, and ends at Redo; Ctrl+Shift+S is still Save,
// whose row takes either.
std::optional<host::Key> KeyOf(SDL_Keycode sym, Uint16 mod) {
  // As bools the masks become 0 or 1, whichever of the left and right keys is held, and can be
  // compared with the row's fields.
  const bool ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
  for (const KeyRow& row : kKeys)
    if (row.sym == sym && sym != SDLK_UNKNOWN && row.ctrl == ctrl &&
        (row.shift < 0 || row.shift == static_cast<int>(shift)))
      return row.key;
  return std::nullopt;
}

// F11, or Alt+Enter, switches full screen; the window does it, not the game.
bool IsFullScreenKey(SDL_Keycode sym, Uint16 mod) {
  return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT));
}

// Held down, the keys that move the focus or the field's cursor go on moving it.
bool Repeats(host::Key key) {
  // Used for the keyboard's own repeats in Feed and for gamepads in Press. The remaining keys act
  // once a press, so holding Delete sends a single Recall.
  switch (key) {
    case host::Key::Next:
    case host::Key::Previous:
    case host::Key::Up:
    case host::Key::Down:
    case host::Key::Left:
    case host::Key::Right:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Sizes of zero or less are replaced, the window's by 1 because FromWindow divides by it, the
// drawing's by the window's, which amounts to a scale of one.
void EventMapper::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  windowHeight_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  pixelWidth_ = static_cast<float>(pixelWidth > 0 ? pixelWidth : windowWidth_);
  pixelHeight_ = static_cast<float>(pixelHeight > 0 ? pixelHeight : windowHeight_);
}

// Scales to drawing pixels, then turns y over. In a 1280x720 window drawn at 2560x1440, the point
// 320, 180 becomes 640, 1080.
host::Vec2 EventMapper::FromWindow(float x, float y) const {
  return {x * pixelWidth_ / windowWidth_, pixelHeight_ - y * pixelHeight_ / windowHeight_};
}

// SDL gives touches as fractions of the window, so its size is not needed: 0.25, 0.25 on a
// 2560x1440 drawing is 640, 1080.
host::Vec2 EventMapper::FromTouch(float x, float y) const {
  return {x * pixelWidth_, pixelHeight_ - y * pixelHeight_};
}

EventOutcome EventMapper::Feed(const SDL_Event& e, host::InputQueue& input) {
  EventOutcome out;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimised_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quit = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Kept apart from minimised_, because the two end separately: a window restored but not
          // yet focused still wants the pause.
          unfocused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        // SDL sends this for changes made by the program as well as by the user, so going full
        // screen is covered too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.resized = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A touch also arrives as a finger event below; taking its mouse copy as well would press
      // the pointer twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PointerDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        input.PointerUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // While a finger is the pointer, a mouse nudged at the same time must not pull it away.
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      input.PointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      input.Wheel(notches);
      break;
    }
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      input.FingerDown(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
      // A later finger goes to the finger list alone, and does not inherit the pointer when the
      // first is lifted: with 1 and 2 down and 1 let go, the next new touch becomes the pointer,
      // not 2.
      if (finger_) break;
      finger_ = e.tfinger.fingerId;
      input.PointerDown(FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      input.FingerMove(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
      // Also true when no finger is the pointer, as an empty optional differs from any id.
      if (finger_ != e.tfinger.fingerId) break;
      input.PointerMove(FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      input.FingerUp(e.tfinger.fingerId);
      if (finger_ != e.tfinger.fingerId) break;
      finger_.reset();
      input.PointerUp(FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // Tested before the bindings, so Alt+Enter neither activates anything nor gets captured as a
      // player's key. Repeats are swallowed without effect, or holding the key would flip the
      // window back and forth.
      if (IsFullScreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
        if (!e.key.repeat) out.toggleFullScreen = true;
        break;
      }
      {
        const std::string name = NameOf(e.key.keysym.sym, e.key.keysym.mod);
        // While a key is awaited, a press names a binding and does nothing else. Repeats are
        // passed over, so a key still held from before is not taken for the answer, and so are
        // presses with Ctrl, whose name is empty; the wait then goes on.
        if (input.Bindings().capturing) {
          if (!e.key.repeat && !name.empty()) input.KeyNamed(name);
          break;
        }
        // Whether a repeat counts is judged by the game's key after the bindings are applied, not
        // by the physical one: a letter the player bound to Up repeats like the arrow.
        if (std::optional<host::Key> key =
                input.Bindings().Resolve(name, KeyOf(e.key.keysym.sym, e.key.keysym.mod));
            key && (!e.key.repeat || Repeats(*key)))
          input.KeyPressed(*key);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event and all later ones it is the instance
      // id.
      Open(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      Button(e.cbutton, true, input);
      break;
    case SDL_CONTROLLERBUTTONUP:
      Button(e.cbutton, false, input);
      break;
    case SDL_CONTROLLERAXISMOTION:
      Axis(e.caxis, input);
      break;
    default:
      break;
  }
  return out;
}

EventMapper::~EventMapper() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void EventMapper::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // The instance id stays with the pad while it is connected, whereas device indices shift as
  // others come and go, so the maps are keyed by the id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(controller);  // told twice: SDL counts the opens
    return;
  }
  pads_[id].controller = controller;
}

// An id that was not opened is harmless: each step then finds nothing to remove.
void EventMapper::Close(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it != pads_.end()) {
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
  }
  // What it held goes with it: a pulled cable does not leave the cursor running.
  std::erase_if(held_, [&](const Held& h) { return h.pad == instanceId; });
  sticks_.erase(instanceId);
}

// Sends the key at once, then notes it for Tick if it repeats. Pressed at 1000 ms, it is first due
// again at 1400.
void EventMapper::Press(host::Key key, int pad, int source, uint32_t now, host::InputQueue& input) {
  input.KeyPressed(key);
  if (!Repeats(key)) return;
  // One entry at most for each source of a pad, so a stick swung from Right to Up stops repeating
  // Right.
  std::erase_if(held_, [&](const Held& h) { return h.pad == pad && h.source == source; });
  held_.push_back({pad, source, key, now + kRepeatDelayMs});
}

// Matches pad and source together: letting go of the d-pad leaves a direction held on the stick
// running. Nothing is sent to the host, and releasing something not held does nothing.
void EventMapper::Release(int pad, int source) {
  std::erase_if(held_, [&](const Held& h) { return h.pad == pad && h.source == source; });
}

void EventMapper::Button(const SDL_ControllerButtonEvent& b, bool down, host::InputQueue& input) {
  // Handled before the capture test, so a direction let go while a key is awaited does not stay in
  // held_.
  if (!down) return Release(b.which, b.button);
  // Waiting for a key to rebind: a button is not one, so it lets the wait go as Escape does.
  if (input.Bindings().capturing) return input.KeyNamed(kCancelName);
  if (std::optional<host::Key> key = ButtonKey(b.button)) Press(*key, b.which, b.button, b.timestamp, input);
}

void EventMapper::Axis(const SDL_ControllerAxisEvent& a, host::InputQueue& input) {
  if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // An event carries one axis, so the other's last value is kept here to judge the two together.
  Stick& stick = sticks_[a.which];
  (a.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y) = a.value;
  const int ax = std::abs(static_cast<int>(stick.x)), ay = std::abs(static_cast<int>(stick.y));
  std::optional<host::Key> dir = stick.dir;
  // The stronger axis decides, and a tie goes to the horizontal: x 17000 with y 18000 is Down,
  // with y 17000 Right. If x alone then falls to 12000 the direction stays Right, and at 9000 it
  // is let go.
  if (std::max(ax, ay) > kStickPress) {
    // SDL's y grows downward; the game's up is up.
    dir = ax >= ay ? (stick.x > 0 ? host::Key::Right : host::Key::Left)
                   : (stick.y > 0 ? host::Key::Down : host::Key::Up);
  } else if (std::max(ax, ay) < kStickRelease) {
    dir.reset();
  }
  // A stick sends many events while it moves; those that leave the direction as it was end here,
  // so one push makes one press.
  if (dir == stick.dir) return;
  // Stored before the capture test, so a push that cancels the wait does not also press its key
  // while the stick stays there.
  stick.dir = dir;
  if (!dir) return Release(a.which, kStickSource);
  if (input.Bindings().capturing) return input.KeyNamed(kCancelName);
  Press(*dir, a.which, kStickSource, a.timestamp, input);
}

void EventMapper::Tick(uint32_t now, host::InputQueue& input) {
  // Due times start from event timestamps, so `now` must come from the same SDL clock. For a key
  // due at 1400, a pass at 1700 sends one press and sets the next for 1820; the missed ones are
  // not made up.
  for (Held& h : held_) {
    // Signed: SDL's milliseconds wrap after some 49 days.
    if (static_cast<int32_t>(now - h.next) < 0) continue;
    // During a capture the press is left out but the timer moves on, so no backlog follows when it
    // ends.
    if (!input.Bindings().capturing) input.KeyPressed(h.key);
    h.next = now + kRepeatEveryMs;  // one a pass, however long the pass took
  }
}

void EventMapper::Publish(host::KeyBindings& bindings) {
  // Emptied first because button names are appended below without a check for duplicates; a second
  // call would otherwise show "B / Start / B / Start".
  for (size_t k = 0; k < static_cast<size_t>(host::Key::Count); ++k)
    bindings.SetDefaults(static_cast<host::Key>(k), {});
  for (const KeyRow& row : kKeys) {
    // Several rows can make the same key, so each adds to what the earlier ones stored. Undo, Redo
    // and Save have Ctrl rows alone and stay without a shown key.
    host::KeyBindings::Shown shown = bindings.Defaults(row.key);
    // Android's back key is no key of a keyboard; shown, it would only puzzle.
    if (row.sym != SDLK_UNKNOWN && row.sym != SDLK_AC_BACK && !row.ctrl) {
      // Asked for without modifiers, since NameOf knows nothing of Shift; the prefix is added for
      // rows that demand it, as in "Shift+Tab".
      std::string name = NameOf(row.sym, 0);
      if (row.shift == 1) name = "Shift+" + name;
      if (!name.empty() && std::find(shown.keys.begin(), shown.keys.end(), name) == shown.keys.end())
        shown.keys.push_back(name);
    }
    if (row.button != kNoButton)
      shown.button += (shown.button.empty() ? "" : " / ") + std::string(ButtonName(row.button));
    bindings.SetDefaults(row.key, std::move(shown));
  }
}

}  // namespace frontend
