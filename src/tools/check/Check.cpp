/*
 * Checks the resource files and turns what is wrong with them into a report and a process result.
 * RunCheck makes one AssetCheck and CheckAssets passes it through the checks, which add their
 * problems to it and carry on instead of stopping at the first. A config is opened, read into its
 * record and then checked by value. The units, levels and tutorial read go into an AssetCatalog
 * that later checks use, so the order of the checks matters.
 */
#include "tools/check/Check.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "game/config/CombatConfig.h"
#include "game/config/SkillType.h"
#include "game/config/WeaponType.h"
#include "game/levels/LevelRules.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Assets.h"
#include "tools/editor/SaveSet.h"

namespace tools {

// Joins the parts that are not empty with ": ", so a problem without a member reads
// "Configs/unit.json: missing", and a warning has "warning: " in front.
std::string Problem::Text() const {
  std::string out = warning ? "warning: " : "";
  bool first = true;
  for (const std::string* part : {&file, &member, &what})
    if (!part->empty()) {
      out += (first ? "" : ": ") + *part;
      first = false;
    }
  return out;
}

// Gives a reader only when the file was found, its bytes were read and the reader accepted its
// text. Otherwise the failure is already added as a problem and the caller just returns; a missing
// file that is not required adds nothing.
std::optional<records::JsonReader> AssetCheck::Open(const std::string& file, bool required,
                                                    records::TextRules rules) {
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
    return records::JsonReader(*read.bytes, file, rules);
  } catch (const records::ReadError& e) {
    // ReadError comes first because it knows the path of the member at fault; other exceptions
    // have only a message.
    Add(file, e.Path(), e.Problem(), true);
  } catch (const std::exception& e) {
    Add(file, "", e.what(), true);
  }
  return std::nullopt;
}

// Callers run this after the record is read, when the reader has seen which members were asked
// for.
void AssetCheck::WarnUnknownMembers(const std::string& file, const records::JsonReader& reader) {
  for (const records::UnknownMember& m : reader.UnknownMembers())
    Warn(file, m.path, fmt::format("unknown member \"{}\": the game does not read it", m.name));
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
    // The path starts with the folder as the caller gave it and has forward slashes on every
    // platform, so it can be passed back to Assets and shown in problems.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      out.push_back(folder + "/" + std::filesystem::relative(entry.path(), *dir, ec).generic_string());
  };
  if (recursive)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*dir, ec)) add(entry);
  else
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) add(entry);
  // Directory order is unspecified; sorting makes the report come out in the same order each run.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// A configuration text, read by the rules of the configuration texts.
std::optional<records::JsonReader> OpenConfig(AssetCheck& check, const std::string& file,
                                              bool required = true) {
  return check.Open(file, required, records::TextRules::Configuration);
}

// Checks that each unit's character names an art file, then hands the units to the catalog even
// when some were at fault. If the file cannot be read, catalog.units stays empty and CheckTipFits
// skips its test of the subjects.
void CheckUnits(AssetCheck& check, AssetCatalog& catalog) {
  const std::string file = "Configs/unit.json";
  auto reader = OpenConfig(check, file);
  if (!reader) return;
  std::map<std::string, game::UnitConfig> units;
  if (!check.Read(file, *reader, reader->Root(), units)) return;
  check.WarnUnknownMembers(file, *reader);
  for (auto& [name, u] : units) {
    auto bad = [&](const char* member, std::string what) {
      check.Add(file, name + "." + member, std::move(what));
    };
    const std::string art = "Characters/" + u.character + ".json";
    // The path is tested before it is read: "knight" becomes "Characters/knight.json", while an
    // empty name or an unsafe path is reported without trying to open anything.
    if (u.character.empty() || !host::Assets::IsSafeResourcePath(art))
      bad("character", fmt::format("\"{}\" is not a character name", u.character));
    else if (!host::Assets::ReadText(art))
      bad("character", fmt::format("\"{}\" does not resolve: there is no {}", u.character, art));
  }
  catalog.units = std::move(units);
}

// Both lists are indexed by weapon: 0 Sword, 1 Bow, 2 Gun. The speed test looks at indexes 1 and 2
// only as far as the list goes, so a list of two entries is reported as short and still has its
// Bow speed checked.
void CheckCombat(AssetCheck& check) {
  const std::string file = "Configs/combat.json";
  auto reader = OpenConfig(check, file);
  if (!reader) return;
  game::CombatConfig combat;
  if (!check.Read(file, *reader, reader->Root(), combat)) return;
  check.WarnUnknownMembers(file, *reader);
  for (auto [member, values] :
       {std::pair{"attackAnimTime", &combat.attackAnimTime}, std::pair{"bulletSpeed", &combat.bulletSpeed}})
    if (values->size() < 3)
      check.Add(file, member,
                fmt::format("{} entries; one per weapon (Sword, Bow, Gun) is needed", values->size()));
  // Bow and Gun shoot; a sword blow has no projectile.
  for (size_t w = 1; w < std::min<size_t>(combat.bulletSpeed.size(), 3); ++w)
    if (combat.bulletSpeed[w] == 0)
      check.Add(file, fmt::format("bulletSpeed[{}]", w), "0: a shot at speed 0 never lands");
}

// Must follow CheckUnits: each entry is checked against the catalog's unit types, or gets a null
// pointer when they could not be read. Problems are named by position, "[2]." being the third
// level.
void CheckLevelTable(AssetCheck& check, AssetCatalog& catalog) {
  const std::string file = "Configs/level.json";
  auto reader = OpenConfig(check, file);
  if (!reader) return;
  std::vector<game::LevelConfig> levels;
  if (!check.Read(file, *reader, reader->Root(), levels)) return;
  check.WarnUnknownMembers(file, *reader);
  for (size_t i = 0; i < levels.size(); ++i) {
    for (const game::LevelProblem& p :
         game::CheckLevelEntry(levels[i], catalog.units ? &*catalog.units : nullptr))
      check.Add(file, fmt::format("[{}].{}", i, p.member), p.what);
  }
  catalog.levels = std::move(levels);
}

// The members nothing reads in the art the game reads through its own registrations, whose
// errors the art's check reports already.
template <class T>
void WarnUnknownMembersOnly(AssetCheck& check, const std::string& file) {
  auto text = host::Assets::ReadText(file);
  if (!text) return;
  try {
    records::JsonReader reader(*text, file);
    T record;
    // The record is thrown away; reading it is what shows the reader which members it takes.
    reader.Read(reader.Root(), record);
    check.WarnUnknownMembers(file, reader);
  } catch (const std::exception&) {
  }
}

// What a lost battle's tip is matched by: each tip a shipped one, each subject a unit type, a
// weapon, a skill or one of the two words the popup knows. A misspelt subject never matches, so
// its tip would silently stop showing where it fits.
void CheckTipFits(AssetCheck& check, const AssetCatalog& catalog, const std::vector<std::string>& tips) {
  const std::string file = "Configs/tipfits.json";
  auto reader = OpenConfig(check, file, false);
  if (!reader) return;
  std::map<std::string, std::vector<std::string>> fits;  // tip: subjects
  if (!check.Read(file, *reader, reader->Root(), fits)) return;
  std::set<std::string> subjects = {"stalemate", "placement", "adverts"};
  // The names come from the enums and the unit table, so a new weapon, skill or unit counts as a
  // subject without a change here.
  for (std::string_view name : describeEnum(game::WeaponType{}).names) subjects.emplace(name);
  for (std::string_view name : describeEnum(game::SkillType{}).names) subjects.emplace(name);
  if (catalog.units)
    for (const auto& [type, config] : *catalog.units) subjects.insert(type);
  for (const auto& [tip, about] : fits) {
    // An empty list means the tips file is missing, unreadable or empty, so no tip can be told to
    // be unknown.
    if (!tips.empty() && std::find(tips.begin(), tips.end(), tip) == tips.end())
      check.Add(file, tip, "not a tip of Configs/tips.json");
    for (size_t i = 0; i < about.size(); ++i)
      if (catalog.units && !subjects.count(about[i]))  // without unit types, nothing to tell
        check.Add(file, fmt::format("{}[{}]", tip, i),
                  fmt::format("\"{}\" is no unit type, weapon, skill, \"stalemate\", \"placement\" or \"adverts\"", about[i]));
  }
}

void WarnUnknownArtMembers(AssetCheck& check) {
  WarnUnknownMembersOnly<game::UnitTemplateData>(check, "Units/Unit.json");
  for (const std::string& file : ResourceFiles("Characters"))
    WarnUnknownMembersOnly<game::CharacterLook>(check, file);
}

}  // namespace

// Units go before levels and tips before their fits, since the later checks look names up in what
// the earlier ones read. The tips and tutorial files may be absent without a problem.
void CheckConfigs(AssetCheck& check, AssetCatalog& catalog) {
  CheckUnits(check, catalog);
  CheckCombat(check);
  CheckLevelTable(check, catalog);
  // Cleared again when the read fails, so that a partly filled list does not make CheckTipFits
  // report good tips as unknown.
  std::vector<std::string> tips;
  if (auto reader = OpenConfig(check, "Configs/tips.json", false))
    if (!check.Read("Configs/tips.json", *reader, reader->Root(), tips)) tips.clear();
  CheckTipFits(check, catalog, tips);
  const std::string tutorialFile = "Configs/tutorial.json";
  if (auto reader = OpenConfig(check, tutorialFile, false)) {
    game::TutorialConfig tutorial;
    if (check.Read(tutorialFile, *reader, reader->Root(), tutorial)) {
      catalog.tutorial = std::move(tutorial);
      check.WarnUnknownMembers(tutorialFile, *reader);
    }
  }
}

void CheckAssets(AssetCheck& check) {
  // A level save cut short is finished first, so everything after reads the set as saved.
  if (std::string error = game::editor::FinishInterruptedSave().error; !error.empty())
    check.AddText("a level save cut short cannot be finished: " + error);
  AssetCatalog catalog;
  CheckConfigs(check, catalog);
  CheckArt(check);
  WarnUnknownArtMembers(check);
  CheckLevels(check, catalog);
  CheckInterface(check, catalog);
  CheckTutorialPaths(check, catalog);
  CheckPars(check, catalog);
}

// Returns 0 without errors, however many warnings there are. With errors it returns 2 if a problem
// is marked unreadable, otherwise 1; a missing resource folder also gives 2. Problems go to
// standard output and the summary to standard error, so the list can be piped alone.
int RunCheck(PictureReader readPicture) {
  std::error_code ec;
  const std::string root = host::Assets::Root().string();
  if (!std::filesystem::is_directory(host::Assets::Root(), ec)) {
    fmt::print(stderr, "check: {}: no such resource folder\n", root);
    return 2;
  }
  AssetCheck check(std::move(readPicture));
  CheckAssets(check);
  size_t errors = 0, warnings = 0;
  for (const Problem& p : check.Problems()) {
    fmt::print("{}\n", p.Text());
    // The conditional picks the counter to raise; two errors and one warning end as "2 problems, 1
    // warning".
    ++(p.warning ? warnings : errors);
  }
  // Warnings are what the game reads past: they are told, and the check still passes.
  const std::string told =
      warnings == 0 ? "" : fmt::format(", {} warning{}", warnings, warnings == 1 ? "" : "s");
  if (errors == 0) {
    fmt::print(stderr, "check: {}: no problems{}\n", root, told);
    return 0;
  }
  fmt::print(stderr, "check: {}: {} problem{}{}\n", root, errors, errors == 1 ? "" : "s", told);
  return check.Unreadable() ? 2 : 1;
}

}  // namespace tools
