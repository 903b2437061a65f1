#include "frontend/window/EventMapper.h"

#include <SDL2/SDL.h>

namespace frontend {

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
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        input.KeyPressed(host::Key::Escape);
      if (e.key.keysym.sym == SDLK_SPACE) input.KeyPressed(host::Key::Space);
      if (e.key.keysym.sym == SDLK_1 || e.key.keysym.sym == SDLK_KP_1) input.KeyPressed(host::Key::Digit1);
      if (e.key.keysym.sym == SDLK_2 || e.key.keysym.sym == SDLK_KP_2) input.KeyPressed(host::Key::Digit2);
      if (e.key.keysym.sym == SDLK_3 || e.key.keysym.sym == SDLK_KP_3) input.KeyPressed(host::Key::Digit3);
      if (e.key.keysym.mod & KMOD_CTRL) {
        const bool shift = e.key.keysym.mod & KMOD_SHIFT;
        if (e.key.keysym.sym == SDLK_z) input.KeyPressed(shift ? host::Key::Redo : host::Key::Undo);
        if (e.key.keysym.sym == SDLK_y) input.KeyPressed(host::Key::Redo);
        if (e.key.keysym.sym == SDLK_s) input.KeyPressed(host::Key::Save);
      }
      if (e.key.keysym.sym == SDLK_F5) input.KeyPressed(host::Key::Play);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace frontend
