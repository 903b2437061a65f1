#include "tools/check/Check.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "game/config/CombatConfig.h"
#include "tools/editor/SaveSet.h"
#include "game/levels/LevelRules.h"
#include "platform/host/Assets.h"

namespace tools {

std::string Problem::Text() const {
  std::string out;
  for (const std::string* part : {&file, &member, &what})
    if (!part->empty()) out += (out.empty() ? "" : ": ") + *part;
  return out;
}

std::optional<records::JsonReader> AssetCheck::Open(const std::string& file, bool required) {
  host::FileRead read = host::Assets::Read(file);
  if (read.missing) {
    if (required) Add(file, "", "missing");
    return std::nullopt;
  }
  if (!read.bytes) {
    Add(file, "", read.why, true);
    return std::nullopt;
  }
  try {
    return records::JsonReader(*read.bytes, file);
  } catch (const records::ReadError& e) {
    Add(file, e.Path(), e.Problem(), true);
  } catch (const std::exception& e) {
    Add(file, "", e.what(), true);
  }
  return std::nullopt;
}

bool AssetCheck::Unreadable() const {
  return std::any_of(problems_.begin(), problems_.end(), [](const Problem& p) { return p.unreadable; });
}

bool AssetCheck::Unreadable(const std::string& file) const {
  return std::any_of(problems_.begin(), problems_.end(),
                     [&](const Problem& p) { return p.unreadable && p.file == file; });
}

std::vector<std::string> ResourceFiles(const std::string& folder, bool recursive) {
  std::vector<std::string> out;
  auto dir = host::Assets::Resolve(folder);
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return out;
  auto add = [&](const std::filesystem::directory_entry& entry) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      out.push_back(folder + "/" + std::filesystem::relative(entry.path(), *dir, ec).generic_string());
  };
  if (recursive)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*dir, ec)) add(entry);
  else
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) add(entry);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

void CheckUnits(AssetCheck& check, AssetCatalog& catalog) {
  const std::string file = "Configs/unit.json";
  auto reader = check.Open(file);
  if (!reader) return;
  std::map<std::string, game::UnitConfig> units;
  if (!check.Read(file, *reader, reader->Root(), units)) return;
  for (auto& [name, u] : units) {
    auto bad = [&](const char* member, std::string what) {
      check.Add(file, name + "." + member, std::move(what));
    };
    if (u.hp <= 0) bad("hp", fmt::format("{}: a unit without health dies at once", u.hp));
    if (u.cost <= 0) bad("cost", fmt::format("{}: a unit must cost something", u.cost));
    if (u.speed <= 0) bad("speed", fmt::format("{}: a unit without speed never walks", u.speed));
    if (u.range < 0) bad("range", fmt::format("{}: 0 for melee, or the reach in columns", u.range));
    const std::string art = "Characters/" + u.character + ".json";
    if (u.character.empty() || !host::Assets::IsSafeResourcePath(art))
      bad("character", fmt::format("\"{}\" is not a character name", u.character));
    else if (!host::Assets::ReadText(art))
      bad("character", fmt::format("\"{}\" does not resolve: there is no {}", u.character, art));
  }
  catalog.units = std::move(units);
}

void CheckCombat(AssetCheck& check) {
  const std::string file = "Configs/combat.json";
  auto reader = check.Open(file);
  game::CombatConfig combat;
  if (!reader || !check.Read(file, *reader, reader->Root(), combat)) return;
  // `from`: the first weapon the value matters for (a sword blow has no projectile).
  auto perWeapon = [&](const char* member, const std::vector<float>& values, size_t from) {
    if (values.size() < 3)
      check.Add(file, member,
                fmt::format("{} entries; one per weapon (Sword, Bow, Gun) is needed", values.size()));
    for (size_t i = from; i < values.size(); ++i)
      if (!(values[i] > 0)) check.Add(file, fmt::format("{}[{}]", member, i), "a number above 0 is expected");
  };
  perWeapon("attackAnimTime", combat.attackAnimTime, 0);
  perWeapon("bulletSpeed", combat.bulletSpeed, 1);
}

void CheckLevelTable(AssetCheck& check, AssetCatalog& catalog) {
  const std::string file = "Configs/level.json";
  auto reader = check.Open(file);
  std::vector<game::LevelConfig> levels;
  if (!reader || !check.Read(file, *reader, reader->Root(), levels)) return;
  for (size_t i = 0; i < levels.size(); ++i) {
    for (const game::LevelProblem& p :
         game::CheckLevelEntry(levels[i], catalog.units ? &*catalog.units : nullptr))
      check.Add(file, fmt::format("[{}].{}", i, p.member), p.what);
  }
  catalog.levels = std::move(levels);
}

}  // namespace

void CheckConfigs(AssetCheck& check, AssetCatalog& catalog) {
  CheckUnits(check, catalog);
  CheckCombat(check);
  CheckLevelTable(check, catalog);
  if (auto reader = check.Open("Configs/tips.json", false)) {
    std::vector<std::string> tips;
    check.Read("Configs/tips.json", *reader, reader->Root(), tips);
  }
  const std::string tutorialFile = "Configs/tutorial.json";
  if (auto reader = check.Open(tutorialFile, false)) {
    game::TutorialConfig tutorial;
    if (check.Read(tutorialFile, *reader, reader->Root(), tutorial)) catalog.tutorial = std::move(tutorial);
  }
}

void CheckAssets(AssetCheck& check) {
  // A level save cut short is finished first, so everything after reads the set as saved.
  if (std::string error = game::editor::FinishInterruptedSave().error; !error.empty())
    check.AddText("a level save cut short cannot be finished: " + error);
  AssetCatalog catalog;
  CheckConfigs(check, catalog);
  CheckArt(check);
  CheckLevels(check, catalog);
  CheckInterface(check, catalog);
  CheckTutorialPaths(check, catalog);
}

int RunCheck(PictureReader readPicture) {
  std::error_code ec;
  const std::string root = host::Assets::Root().string();
  if (!std::filesystem::is_directory(host::Assets::Root(), ec)) {
    fmt::print(stderr, "check: {}: no such resource folder\n", root);
    return 2;
  }
  AssetCheck check(std::move(readPicture));
  CheckAssets(check);
  for (const Problem& p : check.Problems()) fmt::print("{}\n", p.Text());
  const size_t n = check.Problems().size();
  if (n == 0) {
    fmt::print(stderr, "check: {}: no problems\n", root);
    return 0;
  }
  fmt::print(stderr, "check: {}: {} problem{}\n", root, n, n == 1 ? "" : "s");
  return check.Unreadable() ? 2 : 1;
}

}  // namespace tools
