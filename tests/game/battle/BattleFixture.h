// A battle built in code: configuration texts given inline, a flat (or shaped) hex map, a
// controller, and units placed on columns. The smallest scene that runs a real battle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "support/GameFixture.h"

namespace battletest {

// Unit types for the tests: a name → "speed damage hp range weapon skills..." line keeps tables short.
inline const char* kUnits = R"({
  "Foot":    {"speed": 3, "damage": 10, "hp": 30, "range": 0, "character": "Swordsman", "cost": 4, "weapon": "Sword"},
  "Brute":   {"speed": 2, "damage": 25, "hp": 60, "range": 0, "character": "Spearman", "cost": 7, "weapon": "Sword"},
  "Bowman":  {"speed": 3, "damage": 8, "hp": 20, "range": 3, "character": "Archer", "cost": 5, "weapon": "Bow"},
  "Rider":   {"speed": 5, "damage": 12, "hp": 40, "range": 0, "character": "Knight", "cost": 9, "weapon": "Sword", "skills": ["Cavalry"]},
  "Bomber":  {"speed": 1, "damage": 6, "hp": 20, "range": 3, "character": "Bomber", "cost": 9, "weapon": "Gun", "skills": ["AOE"]},
  "Skirm":   {"speed": 2, "damage": 5, "hp": 20, "range": 3, "character": "Skirmisher", "cost": 6, "weapon": "Bow", "skills": ["HitAndRun"]},
  "Ranger":  {"speed": 2, "damage": 5, "hp": 20, "range": 2, "character": "Ranger", "cost": 6, "weapon": "Bow", "skills": ["RunAndHit"]},
  "Guard":   {"speed": 1, "damage": 7, "hp": 50, "range": 2, "character": "Defender", "cost": 8, "weapon": "Gun", "skills": ["NoMeelePenalty"]},
  "Smasher": {"speed": 2, "damage": 8, "hp": 30, "range": 0, "character": "Spearman", "cost": 8, "weapon": "Sword", "skills": ["AOE"]},
  "S1": {"speed": 1, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"},
  "S2": {"speed": 2, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"},
  "S3": {"speed": 3, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"},
  "S4": {"speed": 4, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"},
  "S5": {"speed": 5, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"},
  "S6": {"speed": 6, "damage": 1, "hp": 10, "range": 0, "character": "Swordsman", "cost": 1, "weapon": "Sword"}
})";
inline const char* kCombat = R"({"attackAnimTime": [0.4, 0.5, 0.6], "bulletSpeed": [0, 20, 30]})";
inline const char* kLevels = R"([{"money": 10, "units": ["Foot", "Brute"]}, {"money": 0, "units": []}])";

struct Placed {
  std::string type;
  int column;
  game::TeamEnum team = game::TeamEnum::Enemy;
  std::string templatePath = "Units/Unit";
  int over = -1;  // stands over this column instead of `column` (-1: over its own)
};

struct MapSpec {
  int columns = 19;            // rings 0 to 2
  std::map<int, int> heights;  // column → height step (others 0)
  std::vector<int> blocked;    // columns flagged blocked
  float tileSize = 1;
  float heightOffset = 0.5f;
};

// Every column's count in the map's blocks equals the number of units still in the teams' lists
// that stand on it (dead ones included until they are dropped).
inline testing::AssertionResult BlocksFollowUnits(game::GameManager& gm) {
  std::map<int, int> expected;
  for (auto& [id, team] : gm.teams)
    for (auto& u : team.units)
      if (u) expected[u->column] += 1;
  for (auto& [column, count] : gm.map->blocks) {
    auto it = expected.find(column);
    int want = it == expected.end() ? 0 : it->second;
    if (count != want)
      return testing::AssertionFailure()
             << "column " << column << " counts " << count << ", " << want << " units stand on it";
  }
  for (auto& [column, want] : expected)
    if (!gm.map->blocks.count(column))
      return testing::AssertionFailure() << "column " << column << " has no count, " << want << " units";
  return testing::AssertionSuccess();
}

// Records the course of a battle with game times: each unit turn begun (with the target picked)
// and each blow. A turn begun while another unit's turn still runs means a turn was ended twice.
class BattleWatch {
 public:
  struct Turn {
    int unit;
    int target;  // 0: none found
    int turn;    // the controller's turn counter
    double at;
    long frame;
  };
  struct Blow {
    int attacker, victim, damage;
    double at;
  };

  BattleWatch()
      : began_(game::BattleCourse::OnTurnBegan, [this](game::Unit* u) { OnBegan(*u); }),
        hit_(game::BattleCourse::OnHit, [this](game::Unit* a, game::Unit* v, int damage) {
          blows.push_back({a->id, v->id, damage, Now()});
        }) {}

  std::vector<Turn> turns;
  std::vector<Blow> blows;
  int overlapping = 0;

  void Clear() {
    turns.clear();
    blows.clear();
    overlapping = 0;
  }
  int TurnsOf(const game::Unit& u) const {
    return static_cast<int>(
        std::count_if(turns.begin(), turns.end(), [&](const Turn& t) { return t.unit == u.id; }));
  }
  std::vector<Blow> BlowsBy(int attacker) const {
    std::vector<Blow> out;
    for (const Blow& b : blows)
      if (b.attacker == attacker) out.push_back(b);
    return out;
  }

 private:
  static double Now() { return host::Runtime::Current().GetTime().time; }
  void OnBegan(game::Unit& u) {
    game::GameManager* gm = game::GameManager::instance.Get();
    turns.push_back({u.id, u.target ? u.target->id : 0, gm ? gm->turn : 0, Now(),
                     host::Runtime::Current().GetTime().frameCount});
    if (gm)
      for (game::Unit* other : gm->UnitsInScene())
        if (other != &u && other->InTurn()) ++overlapping;
  }

  host::Subscription<game::Unit*> began_;
  host::Subscription<game::Unit*, game::Unit*, int> hit_;
};

class BattleTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    testsupport::GameTest::SetUp();
    Configure(kUnits, kLevels, kCombat);
    NewRuntime(Options());
  }
  // A new runtime with the game's templates (for a level being authored: playing = false).
  void NewRuntime(host::RuntimeOptions options) {
    Restart(std::move(options));
    StartGame(testsupport::kTemplatesOnly);
    watch.Clear();
  }

  static void Configure(std::string units, std::string levels, std::string combat) {
    testsupport::GameTest::Configure([=](const std::string& path) -> std::optional<std::string> {
      if (path == "Configs/unit") return units;
      if (path == "Configs/level") return levels;
      if (path == "Configs/combat") return combat;
      if (path == "Configs/tips") return std::string("[]");
      if (path == "Configs/tutorial") return std::string("null");
      return std::nullopt;
    });
  }

  // Builds the level as scene level + 1 (scene 0 is an empty boot scene) and loads it; no first
  // frame has run yet. Loading again replaces the scene, as a level change does.
  void Stage(const MapSpec& layout, const std::vector<Placed>& placed, int level = 0) {
    nextSpec_ = layout;
    nextPlaced_ = placed;
    while (rt->SceneCount() <= level + 1) {
      const int i = rt->SceneCount();
      rt->AddScene({"scene" + std::to_string(i), [this, i](host::Runtime& r) {
                      if (i > 0) Build(r, nextSpec_, nextPlaced_);
                    }});
    }
    rt->LoadScene(level + 1);
    // Allies placed in the scene count themselves as a purchase would.
    for (game::Unit* u : Units())
      if (u->team == game::TeamEnum::Ally) Gm().AddMapBlock(u->column);
  }
  // Stage, then the first frame.
  void Load(const MapSpec& layout, const std::vector<Placed>& placed, int level = 0) {
    Stage(layout, placed, level);
    driver->Step();
  }

  void Build(host::Runtime& r, const MapSpec& layout, const std::vector<Placed>& placed) {
    auto mapObj = r.CreateObject("Map");
    auto& map = mapObj->AddComponent<game::HexagonMap>();
    map.tileSize = layout.tileSize;
    map.heightOffset = layout.heightOffset;
    for (int i = 0; i < layout.columns; ++i) {
      auto col = r.CreateObject("column", mapObj.Get());
      auto& c = col->AddComponent<game::HexColumn>();
      auto h = layout.heights.find(i);
      c.height = h == layout.heights.end() ? 0 : h->second;
      c.blocked = std::find(layout.blocked.begin(), layout.blocked.end(), i) != layout.blocked.end();
      host::Vec3 p = map.GetTilePosition(game::HexagonMap::GetTileByIndex(i));
      col->SetLocalPosition({p.x, layout.heightOffset * static_cast<float>(c.height), p.z});
    }
    auto battle = r.CreateObject("Battle");
    auto& gm = battle->AddComponent<game::GameManager>();
    gm.map = host::Ref<game::HexagonMap>(&map);
    gm.unitPref.path = "Units/Unit";
    gm.columnColors = {host::Color{0, 1, 0, 1}, host::Color{1, 0, 0, 1}};
    for (const Placed& p : placed) {
      auto obj = r.Instantiate(p.templatePath, battle.Get());
      auto* unit = obj->GetComponent<game::Unit>();
      unit->team = p.team;
      unit->unitName = p.type;
      // Enemies take their column from where they stand, as in a level scene; allies are
      // given theirs, as placement does.
      if (p.team == game::TeamEnum::Ally) unit->column = p.column;
      host::Vec3 cp = mapObj->Child(p.over >= 0 ? p.over : p.column)->LocalPosition();
      obj->SetPosition(cp + host::Vec3{0, game::GameManager::UNIT_POS_Y, 0});
    }
  }

 public:
  // The level's controller; while a level is authored no controller has run, so the one in the
  // scene.
  game::GameManager& Gm() {
    if (game::GameManager* gm = game::GameManager::instance.Get()) return *gm;
    return *rt->FindFirst<game::GameManager>();
  }
  game::HexagonMap& Map() { return *Gm().map; }
  // Placed units in scene order.
  std::vector<game::Unit*> Units() { return Gm().UnitsInScene(); }
  game::Unit& U(size_t i) { return *Units().at(i); }

  // Gathers the units into their teams as Start does, without beginning a turn.
  void FormTeams() {
    for (game::Unit* u : Units()) Gm().GetUnitTeam(*u).units.emplace_back(u);
  }

  // Starts the battle and runs it to its end (or the bound); true when it ended.
  bool RunBattle(double maxSeconds = 600) {
    Gm().StartGame();
    return driver->RunUntil([&] { return Gm().Over(); }, maxSeconds);
  }
  // Starts the battle and steps until `u` has begun its first unit turn and ended it (its object
  // may be gone by then); false on the bound.
  bool RunFirstTurnOf(game::Unit& u, double maxSeconds = 30) {
    host::Ref<game::Unit> ref(&u);
    const int id = u.id;
    Gm().StartGame();
    auto began = [&] {
      return std::any_of(watch.turns.begin(), watch.turns.end(), [&](auto& t) { return t.unit == id; });
    };
    return driver->RunUntil([&] { return began() && !(ref && ref->InTurn()); }, maxSeconds);
  }
  // Steps until done() holds (or the bound), checking after every frame, once the teams exist,
  // that the column counts follow the units.
  testing::AssertionResult RunChecked(const std::function<bool()>& done, double maxSeconds) {
    const double end = rt->GetTime().time + maxSeconds;
    while (rt->GetTime().time < end) {
      driver->Step();
      if (Gm().turn >= 1)
        if (auto counts = BlocksFollowUnits(Gm()); !counts)
          return counts << " at " << rt->GetTime().time << " s";
      if (done()) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "not done within " << maxSeconds << " s";
  }
  int Blocks(int column) {
    auto it = Map().blocks.find(column);
    return it == Map().blocks.end() ? 0 : it->second;
  }
  // The flat (x, z) distance of a unit from a column's centre.
  float FlatFromCentre(const game::Unit& u, int column) {
    host::Vec3 d = u.Object().Position() - Gm().GetUnitPosition(column);
    return std::sqrt(d.x * d.x + d.z * d.z);
  }

  BattleWatch watch;

 private:
  MapSpec nextSpec_;
  std::vector<Placed> nextPlaced_;
};

}  // namespace battletest
