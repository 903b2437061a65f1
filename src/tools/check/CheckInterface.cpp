// The interface: every template builds, every sprite it names has its picture, and every
// localisation key is in every language.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "tools/check/Check.h"
#include "game/boot/GameSetup.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/InterfaceTemplate.h"
#include "platform/widgets/Sprite.h"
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
      for (const char* member : kSpriteMembers) {
        if (!c[member].isString() || c[member].asString().empty()) continue;
        const std::string sprite = c[member].asString();
        const std::string picture = widgets::SpritePath(sprite);
        if (!host::Assets::IsSafeResourcePath(picture) || !host::Assets::Resolve(picture) ||
            !std::filesystem::exists(*host::Assets::Resolve(picture)))
          check.Add(file, here + "." + member,
                    fmt::format("sprite \"{}\" does not resolve: there is no {}", sprite, picture));
      }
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
  // The game's templates and each tool's, under its own root.
  std::vector<std::string> paths = widgets::TemplateFilePaths();
  for (const char* root : {game::editor::kEditorTemplateRoot, game::kSandboxTemplateRoot}) {
    std::vector<std::string> more = widgets::TemplateFilePaths(root);
    paths.insert(paths.end(), more.begin(), more.end());
  }
  std::vector<std::string> unreadable;
  for (const std::string& path : paths) {
    const std::string file = path + ".json";
    if (auto reader = check.Open(file))
      WalkTemplate(check, catalog, file, reader->Root(), "");
    else
      unreadable.push_back(path);
  }
  // Built as the game builds them, apart from any scene.
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime runtime(options);
  host::LogCapture log;
  game::RegisterGameInterface(runtime);
  game::editor::RegisterEditorInterface(runtime);
  game::RegisterSandboxInterface(runtime);
  for (const std::string& error : log.Errors()) {
    bool repeated = false;
    for (const std::string& path : unreadable) repeated |= error.rfind(path, 0) == 0;
    if (!repeated) check.AddText(error);
  }
}

void CheckLanguages(AssetCheck& check, AssetCatalog& catalog) {
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (const std::string& file : ResourceFiles("Localization")) {
    auto reader = check.Open(file);
    std::map<std::string, std::string> table;
    if (!reader || !check.Read(file, *reader, reader->Root(), table)) continue;
    tables[file] = std::move(table);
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

}  // namespace

void CheckInterface(AssetCheck& check, AssetCatalog& catalog) {
  CheckTemplates(check, catalog);
  CheckLanguages(check, catalog);
}

}  // namespace tools
