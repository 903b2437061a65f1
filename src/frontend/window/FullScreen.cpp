/*
 * Switches the SDL window between desktop full screen and windowed, and reports the last request
 * as the state.
 */
#include "frontend/window/FullScreen.h"

#include <SDL2/SDL.h>

namespace frontend {

bool RequestFullScreen(SDL_Window* window, bool on) {
  return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool FullScreenNow(SDL_Window* /*window*/, bool asked) {
  return asked;
}

}  // namespace frontend
