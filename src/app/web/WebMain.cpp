// The game in the browser: the boot the desktop game has (saved settings, StartGame, the start-up
// checks) and the window loop, without a command line; or, asked by the address, the level editor
// (WebEdit.h). The assets are packaged at /assets; the player's progress lives in the page's
// storage.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/web/WebEdit.h"
#include "frontend/window/Window.h"
#include "game/boot/GameSetup.h"
#include "game/boot/StartCheck.h"
#include "game/config/PlayerSettings.h"
#include "game/levels/DailyChallenge.h"
#include "platform/ads/EventThread.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/PageResources.h"
#include "platform/host/Runtime.h"
#include "tools/generate/DailyLevel.h"

namespace {

// clang-format off
EM_JS(int, skirmish_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, skirmish_page_height, (), { return window.innerHeight | 0; });
EM_JS(char*, skirmish_page_query, (), {
  var query = String(window.location.search || "");
  var size = lengthBytesUTF8(query) + 1;
  var out = _malloc(size);
  stringToUTF8(query, out, size);
  return out;
});
EM_JS(void, skirmish_page_error, (const char* text), {
  var box = document.getElementById("error");
  if (box) { box.textContent = UTF8ToString(text); box.style.display = "block"; }
});
// Runs after the pass that calls it, once its picture is on the canvas: the page's time of the
// first battlefield drawn, for load benchmarks (window.skirmishFirstFrame, ms since navigation).
EM_JS(void, skirmish_stamp_after_pass, (), {
  queueMicrotask(function () {
    window.skirmishFirstFrame = performance.now();
    console.log("skirmish: first battlefield frame at " + window.skirmishFirstFrame.toFixed(1) + " ms");
  });
});
// clang-format on

int Fail(const std::string& error) {
  host::Log::Error("skirmish: " + error);
  skirmish_page_error(("Skirmish cannot start: " + error).c_str());
  return 1;
}

std::string PageQuery() {
  char* query = skirmish_page_query();
  std::string out(query);
  std::free(query);
  return out;
}

frontend::WindowOptions PageWindow() {
  frontend::WindowOptions wo;
  // The page's size: the window then follows it as the page resizes.
  wo.width = skirmish_page_width() > 0 ? skirmish_page_width() : wo.width;
  wo.height = skirmish_page_height() > 0 ? skirmish_page_height() : wo.height;
  wo.fullscreen = false;
  // No threads here: the adverts' events are run on the loop, before each step.
  wo.everyPass = [] { ads::EventThread::RunDue(); };
  return wo;
}

}  // namespace

int main() {
  host::Assets::SetRoot("/assets");
  // What the level editor saved in this browser, over the packaged files: the game plays it too.
  host::page::RestoreKeptResources();
  if (const auto edit = app::EditorAsked(PageQuery())) return app::RunEditorPage(*edit, PageWindow(), Fail);
  // The page outlives main(): the browser runs the frames from here on.
  auto* runtime = new host::Runtime(host::RuntimeOptions{});
  game::PlayerSettings::ApplySaved(*runtime);
  const game::PlayerSettings saved = game::PlayerSettings::Load(runtime->Prefs());
  game::UseLanguage(saved.language.empty() ? game::PlayerSettings::FALLBACK_LANGUAGE : saved.language);
  // The daily challenge's level is made by the page's worker.
  game::DailyChallenge::startJob = [](const game::DailyRequest& r) {
    return tools::generate::StartDailyJob(r);
  };
  std::string error = game::StartGame(*runtime);
  if (std::string dataError = game::CheckGameData(*runtime); !dataError.empty()) error = dataError;
  if (!error.empty()) return Fail(error);

  frontend::WindowOptions wo = PageWindow();
  wo.everyPass = [runtime, adverts = wo.everyPass] {
    adverts();
    // A level is the active scene from the step its scene loads in (0 is the boot scene): the
    // next step draws its battlefield.
    static bool stamped = false;
    if (!stamped && runtime->ActiveSceneIndex() > 0 && !runtime->Paused()) {
      stamped = true;
      skirmish_stamp_after_pass();
    }
  };
  frontend::WindowResult result = frontend::RunWindow(*runtime, wo);
  if (!result.opened) return Fail(result.error);
  return 0;
}
