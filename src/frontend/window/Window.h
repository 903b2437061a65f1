// The game in a window: steps the runtime in real time, draws every frame, feeds it mouse,
// touch and keys, pauses it when the window goes to the background and lets it save on the way
// out.
#pragma once

#include <functional>
#include <string>

namespace host {
class Runtime;
}

namespace frontend {

// Which of SDL's renderers draws the window. Auto: the GPU's when one is present, else SDL's own
// software renderer, which starts far faster and smaller than a GL driver emulated on the CPU.
enum class RendererChoice { Auto, Software, OpenGL };

// "auto", "software", "opengl" → the choice; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice& out);

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Skirmish";
  // The desktop's name for the window (X11 WM_CLASS, Wayland app id): the menu entry's file name,
  // so the desktop groups the window with its entry. Empty: SDL's default. $SDL_VIDEO_X11_WMCLASS
  // and $SDL_VIDEO_WAYLAND_WMCLASS still win when set.
  std::string appId;
  std::string iconFile;  // a PNG for the window's icon; none when empty or unreadable
  RendererChoice renderer = RendererChoice::Auto;
  long maxFrames = -1;                 // stop after this many frames (tools, tests); -1: until quit
  bool pauseInBackground = true;       // false: keep stepping when unfocused or minimised
  float fixedDt = 0;                   // > 0: every frame steps this much (replays); else real time
  std::function<void()> onFirstFrame;  // right after the first frame is on screen
  std::function<void()> everyPass;     // first in every pass of the loop, paused or not
  bool sound = true;                   // play the game's sound requests at the host's loudness
};

struct WindowResult {
  bool opened = false;  // false: no window could be made; `error` says why
  long frames = 0;  // frames stepped
  long drawn = 0;   // frames drawn and presented
  std::string error;
  std::string renderer;  // the SDL renderer that drew ("software", "opengl", ...)
  int windowWidth = 0;   // the window's size when last not full screen, to open at next time
  int windowHeight = 0;
  bool fullScreen = false;  // full screen when it closed
};

// Runs until the runtime asks to quit, the window is closed, or SIGINT or SIGTERM arrives (the
// last two call runtime.Quit(), so behaviours hear OnQuitting), or maxFrames have been stepped.
//
// Frames follow the runtime's HostSettings: targetFrameRate paces them (-1: as fast as the
// display takes them), vSyncCount > 0 waits for the display, screenNeverSleeps keeps the screen
// saver off, fullScreen the window's mode (set back to false when the screen leaves full screen
// by itself, as a browser does at Back or Escape, or cannot give it). The runtime's screen size
// follows the window's drawing size. Losing the focus or
// being minimised pauses the runtime (SetPaused(true)), and it is not stepped until restored,
// unless pauseInBackground is off.
//
// In the browser it returns once the window is open: the page's animation frames run the loop
// from there (the runtime must outlive it), and frames are paced by the browser.
WindowResult RunWindow(host::Runtime& runtime, const WindowOptions& options = {});

// Whether a window can be shown here; `reason` says why not.
bool DisplayAvailable(std::string* reason = nullptr);

// An error box on the screen, waiting for the player to close it. Without a display (or with
// SDL_VIDEODRIVER=offscreen or dummy) it shows nothing and returns false at once.
bool ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace frontend
