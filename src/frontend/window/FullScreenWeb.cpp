// The page's full screen is the whole document's, not SDL's canvas strategy: the canvas keeps its
// CSS size (the page's), so entering and leaving are plain resizes that the window follows.
// SDL's own request would wait for the next input event, a second tap.
#include <emscripten.h>

#include "frontend/window/FullScreen.h"

namespace {

// Module.skirmishFullScreen.wanted: asked for and not left since. A refusal (no activation left)
// tries once more from within the next touch, click or key; a second refusal gives up.
// clang-format off
EM_JS(int, skirmish_full_screen_request, (int on), {
  var page = document.documentElement;
  var ask = page.requestFullscreen || page.webkitRequestFullscreen;
  var state = Module.skirmishFullScreen;
  if (!state) {
    state = Module.skirmishFullScreen = {wanted: false};
    var inFull = function() { return !!(document.fullscreenElement || document.webkitFullscreenElement); };
    var changed = function() { if (!inFull()) state.wanted = false; };
    document.addEventListener("fullscreenchange", changed);
    document.addEventListener("webkitfullscreenchange", changed);
    state.inFull = inFull;
  }
  if (!on) {
    state.wanted = false;
    var leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (state.inFull() && leave) leave.call(document);
    return 1;
  }
  if (!ask) return 0;
  state.wanted = true;
  if (state.inFull()) return 1;
  var tries = 0;
  var request = function() {
    if (!state.wanted || state.inFull()) return;
    tries++;
    var refused = function() {
      if (tries >= 2) { state.wanted = false; return; }
      var gesture = function(e) {
        if (!e.isTrusted) return;
        for (var i = 0; i < kinds.length; i++) window.removeEventListener(kinds[i], gesture, true);
        request();
      };
      var kinds = ["touchend", "mouseup", "keydown"];
      for (var i = 0; i < kinds.length; i++) window.addEventListener(kinds[i], gesture, true);
    };
    try {
      var done = ask.call(page, {navigationUI: "hide"});
      if (done && done.catch) done.catch(refused);
    } catch (e) {
      refused();
    }
  };
  request();
  return 1;
});

EM_JS(int, skirmish_full_screen_wanted, (), {
  return Module.skirmishFullScreen && Module.skirmishFullScreen.wanted ? 1 : 0;
});
// clang-format on

}  // namespace

namespace frontend {

bool RequestFullScreen(SDL_Window* /*window*/, bool on) {
  return skirmish_full_screen_request(on ? 1 : 0) != 0;
}

bool FullScreenNow(SDL_Window* /*window*/, bool /*asked*/) {
  return skirmish_full_screen_wanted() != 0;
}

}  // namespace frontend
