// One drawn frame of a 55-unit battle under the whole battle screen at a phone's pixels
// (1170×2532), on SDL's software renderer into an offscreen surface: the same program on the
// desktop and, built with emscripten, in the browser (bench/web/frame.mjs runs both). The shipped
// game booted headless, the last level with the armies topped up, every health bar showing and
// a burst of 20 damage numbers every half second. Prints the median ms of drawing a frame and of
// the game's step, and one "result" line per figure.
//
//   frame_bench [FRAMES] [WIDTH HEIGHT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/window/Offscreen.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr int kUnits = 55;
constexpr int kWarmUpFrames = 30;  // the text and icon caches filled, the backdrop kept

#ifdef __EMSCRIPTEN__
constexpr const char* kWhere = "web";
#else
constexpr const char* kWhere = "native";
#endif

// The last level, placed and started with the armies topped up to kUnits.
int StartBigBattle(host::Runtime& rt, host::HeadlessDriver& driver) {
  game::ConfigsManager::ClearAll();
  game::StartGame(rt, {.interfaceRoot = false, .levelManager = false, .ads = false, .battleSpeed = false});
  driver.Step();
  rt.LoadScene(rt.SceneCount() - 1);
  driver.Step();
  rt.Instantiate("UI/UIRoot");
  driver.StepFrames(2);
  game::GameManager* gm = game::GameManager::instance.Get();
  if (!gm || gm->unitNames.empty()) return 0;
  gm->money = 1 << 20;
  for (int i = 0; gm->map->GetColumAt(i); ++i) {
    if (static_cast<int>(gm->UnitsInScene().size()) >= kUnits) break;
    if (!gm->map->IsColumnBlocked(i)) gm->SpawnUnit(i % static_cast<int>(gm->unitNames.size()), i);
  }
  const int units = static_cast<int>(gm->UnitsInScene().size());
  gm->StartGame();
  driver.RunFor(2);
  return units;
}

struct Spread {
  double median = 0, p10 = 0, p90 = 0, mean = 0;
};

Spread Summarise(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
  s.median = at(0.5);
  s.p10 = at(0.1);
  s.p90 = at(0.9);
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  return s;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const int width = argc > 3 ? std::atoi(argv[2]) : 1170;
  const int height = argc > 3 ? std::atoi(argv[3]) : 2532;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime rt(options);
  host::HeadlessDriver driver(rt);
  // The interface is laid out for the screen it is drawn on, as on the phone.
  driver.SetScreenSize(width, height);
  const int units = StartBigBattle(rt, driver);
  if (units == 0) {
    std::fprintf(stderr, "frame_bench: the game did not start (assets?)\n");
    return 1;
  }

  frontend::OffscreenCanvas canvas(width, height);
  if (!canvas.Ok()) {
    std::fprintf(stderr, "frame_bench: %s\n", canvas.Error().c_str());
    return 1;
  }
  std::vector<double> drawMs, stepMs;
  for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
    if (frame % 30 == 0) {
      std::vector<game::Unit*> alive = game::GameManager::instance->UnitsInScene();
      for (int i = 0; i < 20 && !alive.empty(); ++i)
        game::GameManager::OnUnitTakeDamage.Raise(alive[static_cast<size_t>(i * 7) % alive.size()], 3 + i);
    }
    auto t0 = std::chrono::steady_clock::now();
    driver.Step();
    auto t1 = std::chrono::steady_clock::now();
    canvas.Render(rt);
    auto t2 = std::chrono::steady_clock::now();
    if (frame < kWarmUpFrames) continue;
    stepMs.push_back(Ms(t0, t1));
    drawMs.push_back(Ms(t1, t2));
  }

  const Spread draw = Summarise(drawMs), step = Summarise(stepMs);
  const frontend::FrameStats& last = canvas.LastFrame();
  std::printf("frame_bench (%s): %d units at %dx%d, %d frames, %d shapes, %d interface items\n", kWhere,
              units, width, height, frames, last.shapes, last.interface.items);
  std::printf("  draw: median %.2f ms (p10 %.2f, p90 %.2f, mean %.2f)\n", draw.median, draw.p10, draw.p90,
              draw.mean);
  std::printf("  step: median %.2f ms (p10 %.2f, p90 %.2f, mean %.2f)\n", step.median, step.p10, step.p90,
              step.mean);
  std::printf(
      "result name=frame_draw_%s median_ms=%.3f p10_ms=%.3f p90_ms=%.3f mean_ms=%.3f frames=%d units=%d\n",
      kWhere, draw.median, draw.p10, draw.p90, draw.mean, frames, units);
  std::printf(
      "result name=frame_step_%s median_ms=%.3f p10_ms=%.3f p90_ms=%.3f mean_ms=%.3f frames=%d units=%d\n",
      kWhere, step.median, step.p10, step.p90, step.mean, frames, units);
  std::printf("frame_bench done\n");
  std::fflush(stdout);
  return 0;
}
