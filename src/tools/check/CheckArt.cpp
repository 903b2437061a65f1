// The art data: characters, column visuals and the unit template, read by the game's own
// readers so the check finds what the game would refuse.
#include <string>

#include "game/map/ColumnVisuals.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Log.h"
#include "platform/host/Templates.h"
#include "tools/check/Check.h"

namespace tools {

void CheckArt(AssetCheck& check) {
  std::vector<std::string> files = ResourceFiles("Characters");
  for (const std::string& f : ResourceFiles("ColumnVisuals")) files.push_back(f);
  if (files.empty()) check.Add("Characters", "", "no character art");
  for (const std::string& file : files) check.Open(file);
  check.Open("Units/Unit.json");

  host::Templates templates;
  host::LogCapture log;
  game::RegisterCharacterArt(templates);
  game::RegisterColumnVisuals(templates);
  game::RegisterUnitTemplate(templates);
  for (const std::string& error : log.Errors()) {
    // A text that is not JSON at all has been said once already.
    bool repeated = false;
    for (const std::string& file : files)
      repeated |= check.Unreadable(file) && (error.rfind(file.substr(0, file.size() - 5) + ":", 0) == 0 ||
                                             error.rfind(file + ":", 0) == 0);
    repeated |= check.Unreadable("Units/Unit.json") && error.rfind("Units/Unit", 0) == 0;
    if (!repeated) check.AddText(error);
  }
}

}  // namespace tools
