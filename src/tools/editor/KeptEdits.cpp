/*
 * Stores an unsaved level as one JSON object and reads it back. The level travels as two strings,
 * its entry and its scene, which the ordinary level readers turn into a level again. Level numbers
 * start at 0 in memory, with -1 for a new level, but at 1 in file names and in the stored object,
 * where a new level is null.
 */
#include "tools/editor/KeptEdits.h"

#include <fmt/core.h>
#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/host/Assets.h"
#include "platform/host/UserFolders.h"
#include "platform/records/Json.h"
#include "tools/editor/SaveSet.h"

namespace game::editor {
namespace {

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so that case
  // gives an empty string.
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? text : "";
}

}  // namespace

std::filesystem::path DefaultKeptEditsFolder() {
  std::filesystem::path folder = host::GameFolder(host::UserFolder::Data);
  return folder.empty() ? folder : folder / "unsaved";
}

std::filesystem::path KeptEditsFile(const std::filesystem::path& folder, int levelNumber) {
  return folder /
         (levelNumber < 0 ? std::string("new-level.json") : fmt::format("level{:02}.json", levelNumber + 1));
}

std::string KeepEdits(const std::filesystem::path& file, const EditLevel& level, int levelNumber) {
  Json::Value kept;
  kept["level"] = levelNumber < 0 ? Json::Value() : Json::Value(levelNumber + 1);
  std::error_code ec;
  // A failure here is not reported: ec is tested only after create_directories has set it anew.
  kept["resources"] = std::filesystem::weakly_canonical(host::Assets::Root(), ec).string();
  kept["keptAt"] = LocalTimeNow();
  // The texts a save would write, read back by the game's own readers.
  kept["entry"] = WriteLevelEntry(level.entry);
  kept["scene"] = WriteLevelText(level);
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fmt::format("{}: cannot be made ({})", file.parent_path().string(), ec.message());
  return WriteFileWhole(file.string(), Json::writeString(Json::StreamWriterBuilder(), kept));
}

std::optional<KeptEdits> ReadKeptEdits(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string name = file.string();
  Json::Value kept;
  Json::CharReaderBuilder builder;
  std::string errors;
  // isObject is tested before the members because looking up a name in a JSON array or string
  // throws, and this line is outside the try below. The limit of 9999 keeps the later cast to int
  // in range.
  if (!Json::parseFromStream(builder, in, &kept, &errors) || !kept.isObject() || !kept["scene"].isString() ||
      !kept["entry"].isString() ||
      !(kept["level"].isNull() || (kept["level"].isUInt() && kept["level"].asUInt() <= 9999))) {
    error = fmt::format("{}: does not read as kept edits", name);
    return std::nullopt;
  }
  try {
    KeptEdits out;
    auto entry = records::FromJson<LevelConfig>(kept["entry"].asString(), name + ": entry");
    if (!entry) throw std::runtime_error(name + ": entry does not read");
    out.level = ReadEditLevel(kept["scene"].asString(), name + ": scene", *entry);
    out.levelNumber = kept["level"].isNull() ? -1 : static_cast<int>(kept["level"].asUInt()) - 1;
    // A missing member is null, which reads as an empty string, so these two are optional.
    out.resources = kept["resources"].asString();
    out.keptAt = kept["keptAt"].asString();
    return out;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

void DropKeptEdits(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

}  // namespace game::editor
