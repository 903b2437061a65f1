/*
 * Keeps a set of names as newline-separated text under one preference key: Meet reads it through
 * Load, adds what is new and writes the whole set back.
 */
#include "game/config/UnitsMet.h"

#include <sstream>

#include "platform/host/PreferenceStore.h"

namespace game {

std::set<std::string> UnitsMet::Load(const host::PreferenceStore& prefs) {
  std::set<std::string> met;
  std::istringstream lines(prefs.GetString(PREF_KEY));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) met.insert(line);
  return met;
}

std::vector<std::string> UnitsMet::Meet(host::PreferenceStore& prefs,
                                        const std::vector<std::string>& offered) {
  std::set<std::string> met = Load(prefs);
  std::vector<std::string> fresh;
  // A name with a line break would come back from Load as two, so it is skipped; a repeat within
  // `offered` fails the insert and is reported once.
  for (const std::string& type : offered)
    if (!type.empty() && type.find('\n') == std::string::npos && met.insert(type).second)
      fresh.push_back(type);
  if (fresh.empty()) return fresh;  // nothing to write
  std::string text;
  for (const std::string& type : met) text += type + "\n";
  prefs.SetString(PREF_KEY, text);
  return fresh;
}

void UnitsMet::Forget(host::PreferenceStore& prefs) {
  prefs.DeleteKey(PREF_KEY);
}

}  // namespace game
