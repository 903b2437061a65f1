// The interface's pictures as the game draws them: the sprite list read by the game's reader,
// and every picture decoded by the game's own loading (given by the program), so a file that is there but
// does not read is found before a player meets an empty button.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "platform/host/Assets.h"
#include "platform/records/ReadError.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/SpriteAtlas.h"
#include "tools/check/Check.h"

namespace tools {
namespace {

constexpr const char* kSpriteFolder = "UI/Sprites";

bool Exists(const std::string& resourcePath) {
  auto path = host::Assets::Resolve(resourcePath);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

// Decodes the picture once; its problem, if any, goes under its own name.
void ReadPicture(AssetCheck& check, AssetCatalog& catalog, const std::string& path) {
  if (!catalog.picturesRead.insert(path).second) return;
  if (std::string why = check.PictureProblem(path); !why.empty()) check.Add(path, "", why);
}

void CheckSpriteList(AssetCheck& check) {
  const std::string file = widgets::SpriteAtlas::LIST_FILE;
  if (!check.Open(file)) return;  // missing or not JSON: said
  std::vector<std::string> problems;
  try {
    widgets::SpriteAtlas::ReadList(*host::Assets::ReadText(file), problems);
  } catch (const records::ReadError& e) {
    check.Add(file, e.Path(), e.Problem());
  }
  for (std::string& p : problems) check.AddText(std::move(p));
}

}  // namespace

void CheckSprite(AssetCheck& check, AssetCatalog& catalog, const std::string& file, const std::string& member,
                 const std::string& sprite) {
  const std::string picture = widgets::SpritePath(sprite);
  if (!host::Assets::IsSafeResourcePath(picture)) {
    check.Add(file, member,
              fmt::format("sprite \"{}\" is not a sprite name: it names a picture below {}/, without \"..\", "
                          "\"\\\" or \":\"",
                          sprite, kSpriteFolder));
    return;
  }
  if (!Exists(picture)) {
    check.Add(file, member, fmt::format("sprite \"{}\" does not resolve: there is no {}", sprite, picture));
    return;
  }
  ReadPicture(check, catalog, picture);
}

void CheckPicture(AssetCheck& check, AssetCatalog& catalog, const std::string& file,
                  const std::string& member, const std::string& path) {
  if (!host::Assets::IsSafeResourcePath(path)) {
    check.Add(file, member,
              fmt::format("\"{}\" is not a resource path: it leaves the resource folder", path));
    return;
  }
  if (!Exists(path)) {
    check.Add(file, member, fmt::format("picture \"{}\" does not resolve: there is no such file", path));
    return;
  }
  ReadPicture(check, catalog, path);
}

void CheckPictures(AssetCheck& check, AssetCatalog& catalog) {
  CheckSpriteList(check);
  auto dir = host::Assets::Resolve(kSpriteFolder);
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) {
    check.Add(kSpriteFolder, "", "missing: the interface's pictures live there");
    return;
  }
  std::vector<std::string> pictures;
  for (auto it = std::filesystem::recursive_directory_iterator(*dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".png")
      pictures.push_back(std::string(kSpriteFolder) + "/" +
                         std::filesystem::relative(it->path(), *dir, ec).generic_string());
  std::sort(pictures.begin(), pictures.end());
  for (const std::string& p : pictures) ReadPicture(check, catalog, p);
}

}  // namespace tools
