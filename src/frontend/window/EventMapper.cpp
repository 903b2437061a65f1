#include "frontend/window/EventMapper.h"

#include <SDL2/SDL.h>

namespace frontend {
namespace {

// The one table of keys: which SDL key, with which modifiers, makes which key of the game.
// A later remapping replaces this table and nothing else.
struct KeyRow {
  SDL_Keycode sym;
  bool ctrl = false;  // only with Ctrl held (without: only without Ctrl)
  int shift = -1;     // 1: only with Shift, 0: only without, -1: either
  host::Key key;
};

constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, false, -1, host::Key::Escape},
    {SDLK_AC_BACK, false, -1, host::Key::Escape},  // Android's back key
    {SDLK_SPACE, false, -1, host::Key::Space},
    {SDLK_TAB, false, 0, host::Key::Next},
    {SDLK_TAB, false, 1, host::Key::Previous},
    {SDLK_UP, false, -1, host::Key::Up},
    {SDLK_DOWN, false, -1, host::Key::Down},
    {SDLK_LEFT, false, -1, host::Key::Left},
    {SDLK_RIGHT, false, -1, host::Key::Right},
    {SDLK_RETURN, false, -1, host::Key::Activate},
    {SDLK_KP_ENTER, false, -1, host::Key::Activate},
    {SDLK_DELETE, false, -1, host::Key::Recall},
    {SDLK_BACKSPACE, false, -1, host::Key::Recall},
    {SDLK_s, false, -1, host::Key::Start},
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

std::optional<host::Key> KeyOf(SDL_Keycode sym, Uint16 mod) {
  const bool ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
  for (const KeyRow& row : kKeys)
    if (row.sym == sym && row.ctrl == ctrl && (row.shift < 0 || row.shift == static_cast<int>(shift)))
      return row.key;
  return std::nullopt;
}

// F11, or Alt+Enter, switches full screen; the window does it, not the game.
bool IsFullScreenKey(SDL_Keycode sym, Uint16 mod) {
  return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT));
}

// Held down, the keys that move the focus or the field's cursor go on moving it.
bool Repeats(host::Key key) {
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

void EventMapper::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  windowHeight_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  pixelWidth_ = static_cast<float>(pixelWidth > 0 ? pixelWidth : windowWidth_);
  pixelHeight_ = static_cast<float>(pixelHeight > 0 ? pixelHeight : windowHeight_);
}

host::Vec2 EventMapper::FromWindow(float x, float y) const {
  return {x * pixelWidth_ / windowWidth_, pixelHeight_ - y * pixelHeight_ / windowHeight_};
}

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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.resized = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PointerDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        input.PointerUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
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
      if (finger_) break;
      finger_ = e.tfinger.fingerId;
      input.PointerDown(FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      input.FingerMove(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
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
      if (IsFullScreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
        if (!e.key.repeat) out.toggleFullScreen = true;
        break;
      }
      if (std::optional<host::Key> key = KeyOf(e.key.keysym.sym, e.key.keysym.mod);
          key && (!e.key.repeat || Repeats(*key)))
        input.KeyPressed(*key);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace frontend
