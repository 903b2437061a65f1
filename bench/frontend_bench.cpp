// The cost of drawing one frame of a battle: ~200 columns and 50 jointed figures at 1280×720,
// offscreen with SDL's software renderer, with fog off and on; then the same battle under a battle
// screen (icons, costs, budget, Start, 50 health bars, the tutorial's layer), with its texts steady
// (all from the text cache) or all changing every frame (all rendered). Reports the median over
// the frames drawn. Last, texts alone, from the cache or rendered anew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frontend/support/InterfaceKit.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"
#include "platform/host/Runtime.h"

namespace {

using namespace scenekit;

void BuildBattle(Runtime& rt) {
  auto columns = AddBattlefield(rt, 8);  // 217 columns
  AddCamera(rt, {0, 0, 0}, 50, 9);
  for (int i = 0; i < 50; ++i) {
    SceneObject& col = *columns[static_cast<size_t>((i * 37) % static_cast<int>(columns.size()))];
    bool blue = i % 2 == 0;
    auto weapon = static_cast<Weapon>(i % 3);
    CharacterParts p = AddCharacter(rt, nullptr, col.Position(), blue ? kBlue : kRed, weapon, blue ? 180 : 0);
    if (i % 7 == 0) AddHorse(rt, p);
    if (i % 4 == 0) p.animator->SetBool("moving", true);
    if (p.horseAnimator && i % 4 == 0) p.horseAnimator->SetBool("moving", true);
  }
}

void BM_DrawBattleFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::RuntimeOptions options;
  options.prefsFile = (std::filesystem::temp_directory_path() / "skirmish-frontend-bench.sqlite").string();
  Runtime rt(options);
  rt.SetScreenSize({1280, 720});
  BuildBattle(rt);
  rt.Settings().fog = state.range(0) != 0;
  rt.Step(1.0f / 60);
  frontend::OffscreenCanvas canvas(1280, 720);
  std::vector<double> ms;
  for (auto _ : state) {
    rt.Step(1.0f / 60);
    auto start = std::chrono::steady_clock::now();
    canvas.Render(rt);
    auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["shapes"] = canvas.LastFrame().shapes;
  state.counters["triangles"] = canvas.LastFrame().triangles;
}
// Argument: fog off (0) or on (1).
BENCHMARK(BM_DrawBattleFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_DrawBattleWithInterface(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::RuntimeOptions options;
  options.prefsFile = (std::filesystem::temp_directory_path() / "skirmish-frontend-bench.sqlite").string();
  Runtime rt(options);
  rt.SetScreenSize({1280, 720});
  BuildBattle(rt);
  SceneObject& root = interfacekit::AddInterfaceRoot(rt);
  bool changing = state.range(0) != 0, tutorial = state.range(1) != 0;
  interfacekit::SampleHud hud = interfacekit::AddSampleHud(rt, root, 10, 50, tutorial);
  if (hud.mask) hud.mask->SetHole(hud.start->GetWorldRect());
  rt.Step(1.0f / 60);
  frontend::OffscreenCanvas canvas(1280, 720);
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (changing) {
      ++frame;
      hud.budget->SetText(std::to_string(1000 + frame));
      for (size_t i = 0; i < hud.costs.size(); ++i)
        hud.costs[i]->SetText(std::to_string(frame * 10 + static_cast<int>(i)));
    }
    rt.Step(1.0f / 60);
    auto start = std::chrono::steady_clock::now();
    canvas.Render(rt);
    auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  const frontend::InterfaceStats& ui = canvas.LastFrame().interface;
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["ui_items"] = ui.items;
  state.counters["texts"] = ui.texts;
  state.counters["text_renders"] = ui.textRenders;
}
// Arguments: texts steady (0) or all changing every frame (1); without (0) or with (1) the
// tutorial's layer.
BENCHMARK(BM_DrawBattleWithInterface)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Texts alone: 60 labels of a few words over an empty screen, every other one outlined, all from
// the cache (0) or all new every frame (1), which is what the cache saves.
void BM_DrawTexts(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::RuntimeOptions options;
  options.prefsFile = (std::filesystem::temp_directory_path() / "skirmish-frontend-bench.sqlite").string();
  Runtime rt(options);
  rt.SetScreenSize({1280, 720});
  SceneObject& root = interfacekit::AddInterfaceRoot(rt);
  std::vector<widgets::Label*> labels;
  for (int i = 0; i < 60; ++i) {
    host::Vec2 at{-500 + 200.0f * static_cast<float>(i % 6), 300 - 60.0f * static_cast<float>(i / 6)};
    labels.push_back(&interfacekit::AddLabel(rt, root, "Label", "Swordsman 125", at, {190, 50}, 26));
    labels.back()->color = {1, 0.9f, 0.5f, 1};
    labels.back()->outline = i % 2 ? 2 : 0;
  }
  bool changing = state.range(0) != 0;
  rt.Step(1.0f / 60);
  frontend::OffscreenCanvas canvas(1280, 720);
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (changing)
      for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->SetText("Swordsman " + std::to_string(frame * 100 + static_cast<int>(i)));
    rt.Step(1.0f / 60);
    auto start = std::chrono::steady_clock::now();
    canvas.Render(rt);
    auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["texts"] = canvas.LastFrame().interface.texts;
  state.counters["text_renders"] = canvas.LastFrame().interface.textRenders;
}
// Argument: texts from the cache (0) or all new every frame (1).
BENCHMARK(BM_DrawTexts)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
