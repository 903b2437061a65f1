// Any input read as one of the five configuration texts: a read either succeeds or throws
// records::ReadError, and what succeeded writes out and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CombatConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/TutorialConfig.h"
#include "game/config/UnitConfig.h"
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

// The first byte picks the text ('u'nit, 'c'ombat, 'l'evel, ti'p's, 't'utorial; any other byte
// by its value), so each run reads the input once; the seeds carry the byte of their text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0]) {
    case 'u':
      ReadAs<std::map<std::string, game::UnitConfig>>(text, "unit");
      break;
    case 'c':
      ReadAs<game::CombatConfig>(text, "combat");
      break;
    case 'l':
      ReadAs<std::vector<game::LevelConfig>>(text, "level");
      break;
    case 'p':
      ReadAs<std::vector<std::string>>(text, "tips");
      break;
    case 't':
      ReadAs<game::TutorialConfig>(text, "tutorial");
      break;
    default:
      switch (data[0] % 5) {
        case 0:
          ReadAs<std::map<std::string, game::UnitConfig>>(text, "unit");
          break;
        case 1:
          ReadAs<game::CombatConfig>(text, "combat");
          break;
        case 2:
          ReadAs<std::vector<game::LevelConfig>>(text, "level");
          break;
        case 3:
          ReadAs<std::vector<std::string>>(text, "tips");
          break;
        default:
          ReadAs<game::TutorialConfig>(text, "tutorial");
          break;
      }
  }
  return 0;
}
