// The interface: every template builds, every sprite it names has its picture, and every
// localisation key is in every language, with the names and descriptions of the unit types and
// their skills.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "game/boot/GameSetup.h"
#include "game/boot/Interface.h"
#include "game/config/PlayerSettings.h"
#include "game/config/SkillType.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/records/ReadError.h"
#include "platform/widgets/InterfaceTemplate.h"
#include "platform/widgets/LocalizationTable.h"
#include "platform/widgets/Sprite.h"
#include "tools/check/Check.h"
#include "tools/editor/EditorInterface.h"
#include "tools/sandbox/SandboxInterface.h"

namespace tools {
namespace {

// Component members that name a sprite of UI/Sprites.
constexpr const char* kSpriteMembers[] = {"spriteName", "normalSprite", "disabledSprite"};

void WalkTemplate(AssetCheck& check, AssetCatalog& catalog, const std::string& file, const Json::Value& node,
                  const std::string& at) {
  if (!node.isObject()) return;
  const Json::Value& components = node["components"];
  if (components.isArray())
    for (Json::ArrayIndex k = 0; k < components.size(); ++k) {
      const Json::Value& c = components[k];
      const std::string here = fmt::format("{}{}components[{}]", at, at.empty() ? "" : ".", k);
      for (const char* member : kSpriteMembers)
        if (c[member].isString() && !c[member].asString().empty())
          CheckSprite(check, catalog, file, here + "." + member, c[member].asString());
      if (c["type"] == "UITexture" && c["texture"].isString() && !c["texture"].asString().empty())
        CheckPicture(check, catalog, file, here + ".texture", c["texture"].asString());
      if (c["key"].isString() && !c["key"].asString().empty())
        catalog.keysUsed[c["key"].asString()].push_back(file + ": " + here + ".key");
    }
  const Json::Value& children = node["children"];
  if (children.isArray())
    for (Json::ArrayIndex i = 0; i < children.size(); ++i)
      WalkTemplate(check, catalog, file, children[i],
                   fmt::format("{}{}children[{}]", at, at.empty() ? "" : ".", i));
}

void CheckTemplates(AssetCheck& check, AssetCatalog& catalog) {
  std::vector<std::string> unreadable;
  // The game's templates, and each tool's under its own root (registered by the path below it).
  for (std::string root : {"", game::editor::kEditorTemplateRoot, game::kSandboxTemplateRoot})
    for (const std::string& path : widgets::TemplateFilePaths(root)) {
      catalog.templates.insert(root.empty() ? path : path.substr(root.size() + 1));
      const std::string file = path + ".json";
      if (auto reader = check.Open(file))
        WalkTemplate(check, catalog, file, reader->Root(), "");
      else
        unreadable.push_back(file + ":");
    }
  // Built as the game builds them, apart from any scene.
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime runtime(options);
  host::LogCapture quiet;
  game::RegisterTutorialTypes();
  widgets::TemplateReport report = game::RegisterInterface(runtime);
  for (const widgets::TemplateReport& tool :
       {game::editor::RegisterEditorInterface(runtime), game::RegisterSandboxInterface(runtime)}) {
    report.problems.insert(report.problems.end(), tool.problems.begin(), tool.problems.end());
    report.unusable.insert(tool.unusable.begin(), tool.unusable.end());
  }
  catalog.unusableTemplates = report.unusable;
  for (const std::string& problem : report.problems) {
    // A text that is not JSON at all has been said once already.
    bool repeated = std::any_of(unreadable.begin(), unreadable.end(),
                                [&](const std::string& prefix) { return problem.rfind(prefix, 0) == 0; });
    if (!repeated) check.AddText(problem);
  }
}

void CheckLanguages(AssetCheck& check, AssetCatalog& catalog) {
  std::map<std::string, std::map<std::string, std::string>> tables;
  const std::vector<std::string> files = ResourceFiles("Localization");
  const std::string fallback =
      std::string("Localization/") + game::PlayerSettings::FALLBACK_LANGUAGE + ".json";
  if (std::find(files.begin(), files.end(), fallback) == files.end())
    check.Add(fallback, "", "missing: the game falls back to this table for a language it cannot read");
  for (const std::string& file : files) {
    if (!check.Open(file)) continue;
    try {
      tables[file] = widgets::ReadLocalizationTable(*host::Assets::ReadText(file), file);
    } catch (const records::ReadError& e) {
      check.Add(file, e.Path(), e.Problem());
    }
  }
  std::map<std::string, std::string> firstHolder;  // every key, with the first table that has it
  for (auto& [file, table] : tables)
    for (auto& [key, text] : table) firstHolder.emplace(key, file);
  // Tutorial captions are written in the tutorial: a table may translate them, or not.
  const std::string prefix = game::TutorialManager::CAPTION_KEY_PREFIX;
  auto caption = [&](const std::string& key) { return key.rfind(prefix, 0) == 0; };
  for (auto& [file, table] : tables) {
    catalog.languages.push_back(std::filesystem::path(file).stem().string());
    for (auto& [key, where] : catalog.keysUsed)
      if (!table.count(key)) check.Add(file, key, fmt::format("missing; {} uses it", where.front()));
    for (auto& [key, holder] : firstHolder)
      if (!table.count(key) && !catalog.keysUsed.count(key) && !caption(key))
        check.Add(file, key, fmt::format("missing; {} has it", holder));
    if (!catalog.tutorial) continue;
    for (auto& [key, text] : table) {
      if (!caption(key)) continue;
      const std::string id = key.substr(prefix.size());
      const auto& steps = catalog.tutorial->steps;
      if (std::none_of(steps.begin(), steps.end(),
                       [&](const auto& s) { return s.id == id && !s.text.empty(); }))
        check.Add(file, key, fmt::format("no tutorial step \"{}\" with a caption to translate", id));
    }
  }
}

// The unit card and the unit bar show each type's name and what it is for, and each of its
// skills with what it does: the keys the unit text implies.
void UseUnitKeys(AssetCatalog& catalog) {
  if (!catalog.units) return;
  const std::string file = "Configs/unit.json: ";
  for (const auto& [name, unit] : *catalog.units) {
    for (const char* prefix : {"unit_name_", "unit_desc_"})
      catalog.keysUsed[prefix + name].push_back(file + name);
    for (size_t i = 0; i < unit.skills.size(); ++i) {
      const std::string skill = game::SkillKey(unit.skills[i]);
      for (const char* prefix : {"skill_name_", "skill_desc_"})
        catalog.keysUsed[prefix + skill].push_back(fmt::format("{}{}.skills[{}]", file, name, i));
    }
  }
}

}  // namespace

void CheckInterface(AssetCheck& check, AssetCatalog& catalog) {
  CheckPictures(check, catalog);
  CheckTemplates(check, catalog);
  CheckAds(check, catalog);
  UseUnitKeys(catalog);
  CheckLanguages(check, catalog);
}

}  // namespace tools
