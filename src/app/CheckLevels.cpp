// The level scenes against their build list, the level text and the unit types.
#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "app/Check.h"
#include "game/levels/LevelRules.h"
#include "game/levels/LevelScene.h"
#include "game/map/LevelMap.h"
#include "platform/host/Assets.h"

namespace app {
namespace {

constexpr const char* kBuildList = "Scenes/Build.json";

// Passes over a kind whose visual is absent or not a string. A visual "Grass" asks for
// ColumnVisuals/Grass.json.
void CheckVisuals(AssetCheck& check, const std::string& file, const Json::Value& map) {
  const Json::Value& kinds = map["kinds"];
  if (!kinds.isObject()) return;
  for (const std::string& key : kinds.getMemberNames()) {
    const Json::Value& visual = kinds[key]["visual"];
    if (!visual.isString()) continue;
    const std::string art = "ColumnVisuals/" + visual.asString() + ".json";
    // The path test comes first, so a name that makes no safe resource path is reported without
    // being read.
    if (!host::Assets::IsSafeResourcePath(art) || !host::Assets::ReadText(art))
      check.Add(file, "map.kinds." + key + ".visual",
                fmt::format("\"{}\" does not resolve: there is no {}", visual.asString(), art));
  }
}

// Works in stages: the map must parse before the other sections are read, and the layout is
// checked only when both succeeded. A failure is added to the check and ends this scene alone, so
// CheckLevels goes on to the next one.
void CheckScene(AssetCheck& check, const AssetCatalog& catalog, const std::string& file) {
  auto reader = check.Open(file);
  if (!reader) return;
  const Json::Value& root = reader->Root();
  if (!root.isObject()) {
    check.Add(file, "", "a level scene is an object with a \"map\"");
    return;
  }
  if (!root.isMember("map")) {
    check.Add(file, "map", "missing");
    return;
  }
  // The game's own readers, so the check says what the game would refuse.
  game::LevelFile level;
  try {
    level.map = game::ParseLevelMap(root["map"], file, &*reader);
  } catch (const records::ReadError& e) {
    check.Add(file, e.Path(), e.Problem());
    return;
  } catch (const std::exception& e) {
    check.Add(file, "map", e.what());
    return;
  }
  CheckVisuals(check, file, root["map"]);
  // Asked for before the sections are read. TakeRangeErrors below hands over what was gathered
  // even when that read threw, so range errors are reported beside the error that stopped it.
  reader->CollectRangeErrors();
  bool read = true;
  try {
    game::ReadLevelSections(*reader, level);
  } catch (const records::ReadError& e) {
    check.Add(file, e.Path(), e.Problem());
    read = false;
  }
  for (const records::ReadError& e : reader->TakeRangeErrors()) check.Add(file, e.Path(), e.Problem());
  // Half a read would leave members unasked that are not unknown.
  if (!read) return;
  check.WarnUnknownMembers(file, *reader);

  // Without a unit catalog the layout check gets a null pointer for the unit types.
  for (const game::LevelProblem& p :
       game::CheckLevelLayout(level.map, level.enemies, catalog.units ? &*catalog.units : nullptr))
    check.Add(file, p.member, p.what);
}

}  // namespace

// A scene's position in the build list is its level number less one, and the same position in
// Configs/level.json must hold its entry.
void CheckLevels(AssetCheck& check, const AssetCatalog& catalog) {
  auto reader = check.Open(kBuildList);
  if (!reader) return;
  std::vector<std::string> names;
  if (!check.Read(kBuildList, *reader, reader->Root(), names)) return;

  std::set<std::string> listed;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string file = "Scenes/" + names[i];
    const std::string at = fmt::format("[{}]", i);
    if (!host::Assets::IsSafeResourcePath(file)) {
      check.Add(kBuildList, at, fmt::format("\"{}\" is not a file name under Scenes/", names[i]));
      continue;
    }
    // Inserted before the file is looked for, so a missing scene still counts as listed and a
    // second mention of it is reported as a duplicate.
    if (!listed.insert(file).second) {
      check.Add(kBuildList, at, fmt::format("\"{}\" is listed twice", names[i]));
      continue;
    }
    if (!host::Assets::ReadText(file)) {
      check.Add(kBuildList, at, fmt::format("\"{}\" does not resolve: there is no {}", names[i], file));
      continue;
    }
    CheckScene(check, catalog, file);
  }
  for (const std::string& file : ResourceFiles("Scenes"))
    if (file != kBuildList && !listed.count(file))
      check.Add(file, "", "a level scene not listed in Scenes/Build.json");

  if (!catalog.levels) return;
  const size_t levels = catalog.levels->size();
  // At most one of these two loops runs. With 10 scenes and 12 levels this one reports [10] and
  // [11], levels 11 and 12; with the numbers swapped the next loop reports the same positions.
  for (size_t i = names.size(); i < levels; ++i)
    check.Add("Configs/level.json", fmt::format("[{}]", i),
              fmt::format("level {} has no scene: Scenes/Build.json lists {}", i + 1, names.size()));
  for (size_t i = levels; i < names.size(); ++i)
    check.Add(kBuildList, fmt::format("[{}]", i),
              fmt::format("\"{}\" has no entry in Configs/level.json ({} levels there)", names[i], levels));
}

}  // namespace app
