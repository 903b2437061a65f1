/*
 * Reads a level from the resources and writes it back, touching little of the shared level list.
 * Loading pairs a scene from the build list with the entry at the same position in
 * Configs/level.json. Saving prepares all texts in memory, hands them to WriteSaveSet, and calls
 * PublishSave only after the write succeeded. The level list is not printed anew from parsed data:
 * SpliceListElement finds the range of one element with SkipBlank and SkipValue and replaces just
 * that, which keeps comments outside it.
 */
#include "tools/editor/LevelFiles.h"

#include <fmt/core.h>

#include <filesystem>
#include <vector>

#include "game/levels/LevelFile.h"
#include "platform/host/Assets.h"
#include "platform/records/Json.h"
#include "tools/editor/PublishSave.h"

namespace game::editor {
namespace {

constexpr const char* kLevelList = "Configs/level.json";
constexpr const char* kBuildList = "Scenes/Build.json";

// Past blanks and comments from `i`.
size_t SkipBlank(const std::string& s, size_t i) {
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) return s.size();
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) return s.size();
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// Past the value that starts at `i`: a string, an object or list with all it holds, or a bare
// word or number. npos when the text ends inside it.
size_t SkipValue(const std::string& s, size_t i) {
  int depth = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      // Runs to the matching quote; a backslash also skips the character after it, so an escaped
      // quote does not end the string.
      for (++i; i < s.size() && s[i] != c; ++i)
        if (s[i] == '\\') ++i;
      if (i >= s.size()) return std::string::npos;
      ++i;
    } else if (c == '/' && (s.compare(i, 2, "//") == 0 || s.compare(i, 2, "/*") == 0)) {
      // Brackets and quotes inside a comment must not be counted.
      i = SkipBlank(s, i);
      continue;
    } else if (c == '{' || c == '[') {
      ++depth, ++i;
    } else if (c == '}' || c == ']') {
      // This bracket closes the surrounding list, so it is left for the caller.
      if (depth == 0) return i;
      --depth, ++i;
    } else if (depth == 0 && (c == ',' || std::isspace(static_cast<unsigned char>(c)))) {
      return i;
    } else {
      ++i;
    }
    // A string or bracketed value ends here once nothing is open: in `{"a": [1, 2]}, 3` the ]
    // brings the depth to 1 and the } to 0, giving 13, the position of the comma after it.
    if (depth == 0 && (c == '"' || c == '\'' || c == '}' || c == ']')) return i;
  }
  return depth == 0 ? i : std::string::npos;
}

std::optional<std::string> ReadResource(const std::string& file, std::string& error) {
  auto text = host::Assets::ReadText(file);
  if (!text) error = fmt::format("{}: missing or unreadable", file);
  return text;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

std::optional<std::string> SpliceListElement(const std::string& list, int index, const std::string& element) {
  size_t i = SkipBlank(list, 0);
  if (i >= list.size() || list[i] != '[' || index < 0) return std::nullopt;
  i = SkipBlank(list, i + 1);
  // Start and end offset of each element, the end one past its last character: `[1, 2]` gives (1,
  // 2) and (4, 5).
  std::vector<std::pair<size_t, size_t>> spans;
  while (i < list.size() && list[i] != ']') {
    const size_t end = SkipValue(list, i);
    // An end equal to the start means no value was there, as with a stray }, and the loop would
    // not advance.
    if (end == std::string::npos || end == i) return std::nullopt;
    spans.push_back({i, end});
    i = SkipBlank(list, end);
    if (i < list.size() && list[i] == ',') i = SkipBlank(list, i + 1);
  }
  if (i >= list.size()) return std::nullopt;
  const auto count = static_cast<int>(spans.size());
  if (index > count) return std::nullopt;
  if (index < count) {
    auto [a, b] = spans[static_cast<size_t>(index)];
    return list.substr(0, a) + element + list.substr(b);
  }
  if (count == 0) return list.substr(0, i) + element + list.substr(i);
  const size_t last = spans.back().second;
  // A new element on a line of its own when the list is written one per line.
  const size_t lineStart = list.rfind('\n', spans.back().first);
  // With no line break before the last element, `[1, 2]` plus 3 becomes `[1, 2, 3]`. With the last
  // element on its own line, indented by two spaces, the new one gets a new line and the same two
  // spaces.
  const std::string indent = lineStart == std::string::npos
                                 ? " "
                                 : "\n" + list.substr(lineStart + 1, spans.back().first - lineStart - 1);
  return list.substr(0, last) + "," + indent + element + list.substr(last);
}

std::optional<EditLevel> LoadEditLevel(int level, std::string& error) {
  try {
    const std::vector<std::string> files = LevelSceneFiles();
    if (level < 0 || level >= static_cast<int>(files.size())) {
      error = fmt::format("no level {}: {} lists {}", level + 1, kBuildList, files.size());
      return std::nullopt;
    }
    auto listText = ReadResource(kLevelList, error);
    if (!listText) return std::nullopt;
    auto entries = records::FromJson<std::vector<LevelConfig>>(*listText, kLevelList)
                       .value_or(std::vector<LevelConfig>{});
    // The two lists may differ in length, so `level` is checked against each.
    if (level >= static_cast<int>(entries.size())) {
      error = fmt::format("no level {} in {} ({} levels there)", level + 1, kLevelList, entries.size());
      return std::nullopt;
    }
    const std::string& file = files[static_cast<size_t>(level)];
    auto text = ReadResource(file, error);
    if (!text) return std::nullopt;
    return ReadEditLevel(*text, file, entries[static_cast<size_t>(level)]);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

LevelTexts SavedTexts(const EditLevel& edited, int level) {
  LevelTexts out;
  auto buildText = ReadResource(kBuildList, out.error);
  auto listText = buildText ? ReadResource(kLevelList, out.error) : std::nullopt;
  if (!listText) return out;
  std::vector<std::string> names;
  try {
    names = records::FromJson<std::vector<std::string>>(*buildText, kBuildList)
                .value_or(std::vector<std::string>{});
  } catch (const std::exception& e) {
    out.error = e.what();
    return out;
  }
  out.isNew = level < 0;
  if (!out.isNew && level >= static_cast<int>(names.size())) {
    out.error = fmt::format("no level {}: {} lists {}", level + 1, kBuildList, names.size());
    return out;
  }
  std::string name;
  if (out.isNew) {
    level = static_cast<int>(names.size());
    // The search starts at the number after the last listed level and passes over names already on
    // disk, so a scene file absent from the build list is not overwritten. With 3 levels listed
    // and level04.json present, the name is level05.json.
    for (int n = level + 1;; ++n) {
      name = fmt::format("level{:02}.json", n);
      auto path = host::Assets::Resolve("Scenes/" + name);
      std::error_code ec;
      if (path && !std::filesystem::exists(*path, ec)) break;
    }
  } else {
    name = names[static_cast<size_t>(level)];
  }
  // A new level's index is the build list's length, so a level list with fewer entries than that
  // is refused.
  auto list = SpliceListElement(*listText, level, WriteLevelEntry(edited.entry));
  if (!list) {
    out.error = fmt::format("{}: level {} cannot be written there (not a list, or fewer levels)", kLevelList,
                            level + 1);
    return out;
  }
  out.number = level;
  // The scene first and the build list last, so the list never names a file that is not there.
  out.texts.push_back({"Scenes/" + name, WriteLevelText(edited)});
  out.texts.push_back({kLevelList, *list});
  // An existing level keeps its place and file name, so the build list is rewritten only for a new
  // one. It is printed anew on one line, ending in a line break only if the old text did.
  if (out.isNew) {
    names.push_back(name);
    std::string build = "[";
    for (size_t i = 0; i < names.size(); ++i) build += (i ? ", " : "") + Quoted(names[i]);
    build += "]";
    if (buildText->ends_with('\n')) build += '\n';
    out.texts.push_back({kBuildList, build});
  }
  return out;
}

std::string SaveLevelPars(const std::vector<tools::FoundPar>& pars) {
  std::string error;
  auto text = ReadResource(kLevelList, error);
  if (!text) return error;
  std::vector<LevelConfig> entries;
  try {
    entries =
        records::FromJson<std::vector<LevelConfig>>(*text, kLevelList).value_or(std::vector<LevelConfig>{});
  } catch (const std::exception& e) {
    return e.what();
  }
  // Pars count levels from 1, and a bad one returns before anything is written. Each pass splices
  // the text left by the one before, finding the offsets again, since a replaced entry can shift
  // all that follows it.
  for (const tools::FoundPar& par : pars) {
    if (par.level < 1 || par.level > static_cast<int>(entries.size()))
      return fmt::format("no level {} in {} ({} levels there)", par.level, kLevelList, entries.size());
    LevelConfig& entry = entries[static_cast<size_t>(par.level - 1)];
    entry.par = LevelPar{par.army, par.health};
    auto spliced = SpliceListElement(*text, par.level - 1, WriteLevelEntry(entry));
    if (!spliced) return fmt::format("{}: level {} cannot be written there", kLevelList, par.level);
    text = std::move(spliced);
  }
  const std::vector<std::pair<std::string, std::string>> texts{{kLevelList, *text}};
  if (std::string e = WriteSaveSet(texts); !e.empty()) return e;
  PublishSave(texts);
  return "";
}

std::string SaveEditLevel(const EditLevel& edited, int level, int* savedAs) {
  LevelTexts saved = SavedTexts(edited, level);
  if (!saved.error.empty()) return saved.error;
  if (std::string e = WriteSaveSet(saved.texts); !e.empty()) return e;
  PublishSave(saved.texts);
  if (savedAs) *savedAs = saved.number;
  return "";
}

}  // namespace game::editor
