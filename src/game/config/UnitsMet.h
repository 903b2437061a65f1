// The unit types the player has been offered so far, so that a level can mark and introduce a
// type the player meets for the first time. Kept under its own key of the preference store, beside
// the progress record, whose saved form stays as it is: type names, one a line.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace host {
class PreferenceStore;
}

namespace game {

struct UnitsMet {
  static constexpr const char* PREF_KEY = "unitsMet";

  static std::set<std::string> Load(const host::PreferenceStore& prefs);
  // Of `offered`, the types not met before, in their order; all of them are met from now on.
  static std::vector<std::string> Meet(host::PreferenceStore& prefs, const std::vector<std::string>& offered);
  // A player who starts again meets every type anew.
  static void Forget(host::PreferenceStore& prefs);
};

}  // namespace game
