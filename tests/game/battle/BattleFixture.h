// A battle built in code: configuration texts given inline, a flat (or shaped) hex map, a
// controller, and units placed on columns. The smallest scene that runs a real battle.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/CharacterArt.h"
#include "game/units/Unit.h"
#include "game/units/UnitTemplate.h"
#include "support/HostFixture.h"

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
};

struct MapSpec {
  int columns = 19;            // rings 0 to 2
  std::map<int, int> heights;  // column → height step (others 0)
  std::vector<int> blocked;    // columns flagged blocked
  float tileSize = 1;
  float heightOffset = 0.5f;
};

class BattleTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Configure(kUnits, kLevels, kCombat);
    game::RegisterCharacterArt(rt->GetTemplates());
    game::RegisterUnitTemplate(rt->GetTemplates());
  }
  void TearDown() override {
    game::ConfigsManager::ClearAll();
    HostTest::TearDown();
  }

  static void Configure(std::string units, std::string levels, std::string combat) {
    game::ConfigsManager::ClearAll();
    game::ConfigsManager::loadTextAssetFunction = [=](const std::string& path) -> std::optional<std::string> {
      if (path == "Configs/unit") return units;
      if (path == "Configs/level") return levels;
      if (path == "Configs/combat") return combat;
      if (path == "Configs/tips") return std::string("[]");
      if (path == "Configs/tutorial") return std::string("null");
      return std::nullopt;
    };
    game::ConfigsManager::LoadAllConfigs();
  }

  // Builds the level as scene 1 (level 0; scene 0 is an empty boot scene), loads it and runs
  // the first frame. `level` picks the level record (its scene is built the same way).
  void Load(const MapSpec& spec, const std::vector<Placed>& placed, int level = 0) {
    for (int i = 0; i <= level + 1; ++i)
      rt->AddScene({"scene" + std::to_string(i), [this, spec, placed, i, level](host::Runtime& r) {
                      if (i == level + 1) Build(r, spec, placed);
                    }});
    rt->LoadScene(level + 1);
    // Allies placed in the scene count themselves as a purchase would.
    for (game::Unit* u : Units())
      if (u->team == game::TeamEnum::Ally) Gm().AddMapBlock(u->column);
    driver->Step();
  }

  void Build(host::Runtime& r, const MapSpec& spec, const std::vector<Placed>& placed) {
    auto mapObj = r.CreateObject("Map");
    auto& map = mapObj->AddComponent<game::HexagonMap>();
    map.tileSize = spec.tileSize;
    map.heightOffset = spec.heightOffset;
    for (int i = 0; i < spec.columns; ++i) {
      auto col = r.CreateObject("column", mapObj.Get());
      auto& c = col->AddComponent<game::HexColumn>();
      auto h = spec.heights.find(i);
      c.height = h == spec.heights.end() ? 0 : h->second;
      c.blocked = std::find(spec.blocked.begin(), spec.blocked.end(), i) != spec.blocked.end();
      host::Vec3 p = map.GetTilePosition(game::HexagonMap::GetTileByIndex(i));
      col->SetLocalPosition({p.x, spec.heightOffset * static_cast<float>(c.height), p.z});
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
      unit->column = p.column;
      host::Vec3 cp = mapObj->Child(p.column)->LocalPosition();
      obj->SetPosition(cp + host::Vec3{0, game::GameManager::UNIT_POS_Y, 0});
    }
  }

 public:
  game::GameManager& Gm() { return *game::GameManager::instance; }
  game::HexagonMap& Map() { return *Gm().map; }
  // Placed units in scene order.
  std::vector<game::Unit*> Units() { return Gm().UnitsInScene(); }
  game::Unit& U(size_t i) { return *Units().at(i); }

  // Starts the battle and runs it to its end (or the bound); true when it ended.
  bool RunBattle(double maxSeconds = 600) {
    Gm().StartGame();
    return driver->RunUntil([&] { return Gm().Over(); }, maxSeconds);
  }
  int Blocks(int column) {
    auto it = Map().blocks.find(column);
    return it == Map().blocks.end() ? 0 : it->second;
  }
};

}  // namespace battletest
