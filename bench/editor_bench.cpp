// Cost of one frame of the level editor on the largest map a level may have (9 rings, 271
// columns, one enemy): a frame in which a drag paints a column (the field is built again from
// the edited level) against a frame with no edit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/map/LevelMap.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"
#include "tools/editor/EditorController.h"

namespace {

struct Editor {
  std::unique_ptr<host::Runtime> rt;
  std::unique_ptr<host::HeadlessDriver> driver;
  game::editor::EditorController* controller = nullptr;

  Editor() {
    host::RuntimeOptions options;
    options.prefsFile = ":memory:";
    rt = std::make_unique<host::Runtime>(options);
    driver = std::make_unique<host::HeadlessDriver>(*rt);
    game::StartGame(*rt, {.interface = false, .scenes = false});  // the editor's scenes are its own
    rt->CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
    game::editor::EditorController::AddEditorScenes(*rt);
    rt->LoadScene(0);
    controller = &rt->CreateObject("LevelEditor")->AddComponent<game::editor::EditorController>();
    controller->Open(game::editor::NewEditLevel(game::LEVEL_MAP_MAX_RINGS, {30, {"Swordsman"}}), -1);
    driver->StepFrames(3);
  }
  ~Editor() { game::ConfigsManager::ClearAll(); }
};

void BM_FramePaintingAColumn(benchmark::State& state) {
  Editor e;
  int column = 0;
  bool up = true;
  for (auto _ : state) {
    up ? e.controller->Editor().Raise(column) : e.controller->Editor().Lower(column);
    column = (column + 37) % 271;
    if (column < 37) up = !up;
    e.driver->Step();
  }
}
BENCHMARK(BM_FramePaintingAColumn)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutAnEdit(benchmark::State& state) {
  Editor e;
  for (auto _ : state) e.driver->Step();
}
BENCHMARK(BM_FrameWithoutAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
