/*
 * Loads one language's key-to-text table from JSON and answers lookups from it. Load checks the
 * name, reads the file and replaces the table only once the whole file has been accepted, so a
 * failed load leaves the former language in use. Get falls back to the key itself.
 */
#include "platform/widgets/LocalizationTable.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/JsonReader.h"

namespace widgets {

bool LocalizationTable::Load(const std::string& language) {
  // A language name becomes part of a path: letters, digits, '-' and '_' only.
  bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char can have; hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  const std::string file = "Localization/" + language + ".json";
  if (!plain) {
    host::Log::Error("\"" + language + "\" is not a language name");
    return false;
  }
  auto text = host::Assets::ReadText(file);
  if (!text) {
    host::Log::Error("no localisation table " + file);
    return false;
  }
  try {
    // A throw comes before the assignment, so the old texts stay.
    texts_ = ReadLocalizationTable(*text, file);
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return false;
  }
  language_ = language;
  // Keys already reported may be missing from the new table too, and are reported again for it.
  warned_.clear();
  return true;
}

std::string LocalizationTable::Get(std::string_view key, bool warnIfMissing) const {
  auto it = texts_.find(std::string(key));
  if (it != texts_.end()) return it->second;
  // insert tells whether the key is new, so each missing key is logged once per load. A lookup
  // that asks for no warning does not use it up.
  if (warnIfMissing && warned_.insert(std::string(key)).second)
    host::Log::Error("no text for \"" + std::string(key) + "\" in the " +
                     (language_.empty() ? std::string("localisation") : language_) + " table");
  return std::string(key);
}

std::map<std::string, std::string> ReadLocalizationTable(std::string_view text, const std::string& file) {
  records::JsonReader reader(text, file);
  const Json::Value& root = reader.Root();
  if (!root.isObject()) throw records::ReadError(file, "", "a table is one object of key → text");
  // Values are checked before the read so that the error names the key and the kind found.
  for (const std::string& key : root.getMemberNames()) {
    const Json::Value& value = root[key];
    if (!value.isString()) {
      const char* kind = value.isNull()      ? "null"
                         : value.isBool()    ? "true or false"
                         : value.isNumeric() ? "a number"
                         : value.isArray()   ? "a list"
                                             : "an object";
      throw records::ReadError(file, key, fmt::format("a text is expected, not {}", kind));
    }
  }
  std::map<std::string, std::string> out;
  reader.Read(root, out);
  return out;
}

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> out;
  auto dir = host::Assets::Resolve("Localization");
  std::error_code ec;
  // A missing folder means no languages, not an error.
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace widgets
