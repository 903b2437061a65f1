/*
 * Loads one language's texts from JSON and answers lookups by key, falling back to the key itself.
 * A load replaces the texts, the language name and the record of keys already warned about
 * together, and only after the file has been read and parsed. A separate function lists the
 * languages by scanning the same folder.
 */
#include "platform/widgets/LocalizationTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"

namespace widgets {

bool LocalizationTable::Load(const std::string& language) {
  // A language name becomes part of a path: letters, digits, '-' and '_' only.
  bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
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
    auto read = records::FromJson<std::map<std::string, std::string>>(*text, file);
    // Reached only when parsing did not throw, so a malformed file leaves the earlier texts in
    // place.
    texts_ = read.value_or(std::map<std::string, std::string>{});
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return false;
  }
  language_ = language;
  // Keys missing from the earlier table may be missing here too, and are then logged afresh.
  warned_.clear();
  return true;
}

std::string LocalizationTable::Get(std::string_view key, bool warnIfMissing) const {
  auto it = texts_.find(std::string(key));
  if (it != texts_.end()) return it->second;
  // The insert succeeds only the first time a key is missing, which keeps a label drawn every
  // frame from flooding the log.
  if (warnIfMissing && warned_.insert(std::string(key)).second)
    host::Log::Error("no text for \"" + std::string(key) + "\" in the " +
                     (language_.empty() ? std::string("localisation") : language_) + " table");
  return std::string(key);
}

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> out;
  auto dir = host::Assets::Resolve("Localization");
  std::error_code ec;
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  // Directory iteration has no defined order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace widgets
