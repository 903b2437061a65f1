// Full screen as the screen allows it. On the desktop it is the window's mode, set at once. In the
// page it is the browser's Fullscreen API, which starts only from a player's gesture: the request
// goes out in the frame after the tap that asked (still within the tap's activation), and one the
// browser refuses waits for the next touch or key. The browser leaves full screen by its own
// gesture (Back, Escape) without asking the game, so the loop reads the state back every pass.
#pragma once

struct SDL_Window;

namespace frontend {

// Asks for full screen (on) or the window; false when this screen has no full screen to give.
bool RequestFullScreen(SDL_Window* window, bool on);

// Whether the screen is in full screen or on its way there. `asked` is the last request: the
// desktop's window stays as asked, the browser may have left it.
bool FullScreenNow(SDL_Window* window, bool asked);

}  // namespace frontend
