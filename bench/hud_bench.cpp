// The cost of a drawn battle frame under the real battle screen: the shipped game booted
// headless, level 14 with armies topped up to 56 units, every health bar showing and a
// burst of 20 damage numbers every half second, with SDL's software renderer at a landscape and a
// portrait size. Next to it the same frames with the interface camera off (the scene alone).
// Median ms of the drawing, and apart from it the median ms of the game's own step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frontend/window/Offscreen.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"

namespace {

constexpr int kUnits = 56;
// Level 14 (scene 14: the boot scene comes first), the last of the campaign when these figures
// began; pinned so a campaign that grows does not change what is measured.
constexpr int kScene = 14;

// Level 14, placed and started with the armies topped up to kUnits.
void StartBigBattle(host::Runtime& rt, host::HeadlessDriver& driver) {
  game::ConfigsManager::ClearAll();
  // The interface registered, its root made over the level below.
  game::StartGame(rt, {.interfaceRoot = false, .levelManager = false, .ads = false, .battleSpeed = false});
  driver.Step();
  rt.LoadScene(kScene);
  driver.Step();
  rt.Instantiate("UI/UIRoot");
  driver.StepFrames(2);
  game::GameManager& gm = *game::GameManager::instance;
  gm.money = 1 << 20;
  for (int i = 0; gm.map->GetColumAt(i); ++i) {
    if (static_cast<int>(gm.UnitsInScene().size()) >= kUnits) break;
    if (!gm.map->IsColumnBlocked(i)) gm.SpawnUnit(i % static_cast<int>(gm.unitNames.size()), i);
  }
  gm.StartGame();
  driver.RunFor(2);
}

void BM_DrawBattleUnderBattleScreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime rt(options);
  host::HeadlessDriver driver(rt);
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  driver.SetScreenSize(width, height);
  StartBigBattle(rt, driver);
  const bool withInterface = state.range(0) != 0;
  game::GUIManager* ui = game::GUIManager::instance.Get();
  if (ui && !withInterface) ui->uiCamera.Get(ui->Object())->Object().SetActive(false);

  frontend::OffscreenCanvas canvas(width, height);
  std::vector<double> ms, stepMs;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 30 == 0) {
      std::vector<game::Unit*> units = game::GameManager::instance->UnitsInScene();
      for (int i = 0; i < 20 && !units.empty(); ++i)
        game::GameManager::OnUnitTakeDamage.Raise(units[static_cast<size_t>(i * 7) % units.size()], 3 + i);
    }
    auto stepStart = std::chrono::steady_clock::now();
    driver.Step();
    auto start = std::chrono::steady_clock::now();
    stepMs.push_back(std::chrono::duration<double, std::milli>(start - stepStart).count());
    canvas.Render(rt);
    auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::sort(stepMs.begin(), stepMs.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["step_median_ms"] = stepMs.empty() ? 0 : stepMs[stepMs.size() / 2];
  double stepSum = 0, drawSum = 0;
  for (double v : stepMs) stepSum += v;
  for (double v : ms) drawSum += v;
  state.counters["step_mean_ms"] = stepMs.empty() ? 0 : stepSum / static_cast<double>(stepMs.size());
  state.counters["draw_mean_ms"] = ms.empty() ? 0 : drawSum / static_cast<double>(ms.size());
  state.counters["units"] = static_cast<double>(game::GameManager::instance->UnitsInScene().size());
  state.counters["shapes"] = canvas.LastFrame().shapes;
  state.counters["triangles"] = canvas.LastFrame().triangles;
  state.counters["ui_items"] = canvas.LastFrame().interface.items;
  state.counters["text_renders"] = canvas.LastFrame().interface.textRenders;
}
// Arguments: the scene alone (0) or under the battle screen (1), then the canvas's width and height.
BENCHMARK(BM_DrawBattleUnderBattleScreen)
    ->ArgNames({"ui", "w", "h"})
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({0, 1920, 1080})
    ->Args({1, 1920, 1080})
    ->Args({0, 720, 1280})
    ->Args({1, 720, 1280})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
