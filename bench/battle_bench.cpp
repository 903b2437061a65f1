// Speed of a whole battle run headless: 28 units a side, every unit type of the shipped roster,
// on a 7-ring battlefield (169 columns) with a ridge across the middle, stepped at 60 frames per
// second until one side is gone. Reports game seconds simulated per wall-clock second and the
// process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/CharacterArt.h"
#include "game/units/Unit.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace {

constexpr int RINGS = 7;
constexpr int COLUMNS = 1 + 3 * RINGS * (RINGS + 1);
constexpr int PER_SIDE = 28;
constexpr float DT = 1.0f / 60;
constexpr double BOUND = 3600;  // game seconds

const char* kRoster[] = {"Swordsman", "Spearman", "Archer",     "Crossbowman", "Gunner",
                         "Knight",    "Bomber",   "Skirmisher", "Ranger",      "Defender"};

// The level scene: the map with a ridge one step up across z = 0, the controller, and the
// two armies, allies on the near (−z) side, enemies on the far side.
void BuildBattle(host::Runtime& r) {
  auto mapObj = r.CreateObject("Map");
  auto& map = mapObj->AddComponent<game::HexagonMap>();
  map.tileSize = 1;
  map.heightOffset = 0.4f;
  std::vector<int> near, far;
  for (int i = 0; i < COLUMNS; ++i) {
    host::Vec3 p = map.GetTilePosition(game::HexagonMap::GetTileByIndex(i));
    auto col = r.CreateObject("column", mapObj.Get());
    auto& c = col->AddComponent<game::HexColumn>();
    c.height = std::abs(p.z) < 1.0f ? 1 : 0;
    col->SetLocalPosition({p.x, map.heightOffset * static_cast<float>(c.height), p.z});
    if (p.z < -2.5f) near.push_back(i);
    if (p.z > 2.5f) far.push_back(i);
  }
  auto battle = r.CreateObject("Battle");
  auto& gm = battle->AddComponent<game::GameManager>();
  gm.map = host::Ref<game::HexagonMap>(&map);
  gm.unitPref.path = "Units/Unit";
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < PER_SIDE; ++k) {
      const int column = (side == 0 ? near : far)[static_cast<size_t>(k)];
      auto obj = r.Instantiate("Units/Unit", battle.Get());
      auto* unit = obj->GetComponent<game::Unit>();
      unit->team = side == 0 ? game::TeamEnum::Ally : game::TeamEnum::Enemy;
      unit->unitName = kRoster[static_cast<size_t>(k + 3 * side) % std::size(kRoster)];
      unit->column = column;  // enemies take theirs again from where they stand
      host::Vec3 p = mapObj->Child(column)->LocalPosition();
      obj->SetPosition(p + host::Vec3{0, game::GameManager::UNIT_POS_Y, 0});
    }
}

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_LargeBattle(benchmark::State& state) {
  host::Log::SetSink([](const host::LogLine&) {});
  game::ConfigsManager::ClearAll();
  game::ConfigsManager::LoadAllConfigs();  // the shipped texts
  auto prefs = std::filesystem::temp_directory_path() / "skirmish-bench-battle.sqlite";
  host::RuntimeOptions options;
  options.prefsFile = prefs.string();
  double simulated = 0, wall = 0, longest = 0;
  long frames = 0;
  int turns = 0, won = 0;
  {
    host::Runtime rt(options);
    game::RegisterCharacterArt(rt.GetTemplates());
    game::RegisterUnitTemplate(rt.GetTemplates());
    rt.AddScene({"Boot", [](host::Runtime&) {}});
    rt.AddScene({"Battle", BuildBattle});
    for (auto _ : state) {
      rt.LoadScene(1);
      game::GameManager& gm = *game::GameManager::instance;
      for (game::Unit* u : gm.UnitsInScene())
        if (u->team == game::TeamEnum::Ally) gm.AddMapBlock(u->column);
      rt.Step(DT);
      gm.StartGame();
      const double start = rt.GetTime().time;
      const auto t0 = std::chrono::steady_clock::now();
      while (!gm.Over() && rt.GetTime().time - start < BOUND) {
        rt.Step(DT);
        ++frames;
      }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!gm.Over()) state.SkipWithError("the battle did not end");
      const double length = rt.GetTime().time - start;
      simulated += length;
      longest = std::max(longest, length);
      turns = gm.turn;
      won += gm.Won();
    }
  }
  std::filesystem::remove(prefs);
  host::Log::SetSink({});
  state.counters["game_s_per_wall_s"] = simulated / wall;
  state.counters["battle_game_s"] = longest;
  state.counters["frames_per_wall_s"] = static_cast<double>(frames) / wall;
  state.counters["turns"] = turns;
  state.counters["won"] = won;
  state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_LargeBattle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
