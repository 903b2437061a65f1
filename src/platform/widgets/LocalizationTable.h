// The localisation table read from data: one JSON object of key → text per language, at
// "Localization/<language>.json". A key the table lacks shows as the key itself and is logged
// once (when the caller asks for the warning).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Localization.h"

namespace widgets {

class LocalizationTable final : public Localization {
 public:
  // Reads "Localization/<language>.json"; false (with the error in the log, naming the file and
  // member) when it is missing or malformed: the table then holds what it had before.
  bool Load(const std::string& language);
  const std::string& Language() const { return language_; }
  bool Has(std::string_view key) const { return texts_.count(std::string(key)) > 0; }
  const std::map<std::string, std::string>& Texts() const { return texts_; }

  std::string Get(std::string_view key, bool warnIfMissing) const override;

 private:
  std::string language_;
  std::map<std::string, std::string> texts_;
  mutable std::set<std::string, std::less<>> warned_;
};

// The languages with a table under Localization/ ("en", "de", ...), sorted.
std::vector<std::string> AvailableLanguages();

// The texts of a table's JSON text (`file` names it in errors). Throws records::ReadError when it
// is not JSON, not one object, or gives a key anything but a text (a number shown as it is
// written is a slip, not a translation).
std::map<std::string, std::string> ReadLocalizationTable(std::string_view text, const std::string& file);

}  // namespace widgets
