// Any input read as each of the five configuration texts: a read either succeeds or throws
// records::ReadError, and what succeeded writes out and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CombatConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/UnitConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "platform/records/Json.h"

namespace {

template <class T>
void ReadAs(std::string_view text, const char* name) {
  std::optional<T> record;
  try {
    record = records::FromJson<T>(text, name);
  } catch (const records::ReadError&) {
    return;
  }
  if (!record) return;
  std::string written = records::ToJson(*record);
  std::optional<T> again;
  try {
    again = records::FromJson<T>(written, name);
  } catch (const records::ReadError& e) {
    std::fprintf(stderr, "written text does not read back: %s\n%s\n", e.what(), written.c_str());
    std::abort();
  }
  if (!again || records::ToJson(*again) != written) {
    std::fprintf(stderr, "round trip changed the text:\n%s\n", written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAs<std::map<std::string, game::UnitConfig>>(text, "unit");
  ReadAs<game::CombatConfig>(text, "combat");
  ReadAs<std::vector<game::LevelConfig>>(text, "level");
  ReadAs<std::vector<std::string>>(text, "tips");
  ReadAs<game::TutorialConfig>(text, "tutorial");
  return 0;
}
