// Any input read as the saved progress text: it reads or throws records::ReadError, and a
// record that read is saved and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/config/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool clockFixed = [] {
    game::GameData::SetClock([] { return *records::DateTime::FromParts(2024, 12, 19, 21, 5, 3, 250); });
    return true;
  }();
  (void)clockFixed;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string saved;
  try {
    saved = game::GameData::FromSavedText(text).ToSavedText();
  } catch (const records::ReadError&) {
    return 0;
  }
  try {
    std::string again = game::GameData::FromSavedText(saved).ToSavedText();
    if (again != saved) {
      std::fprintf(stderr, "round trip changed the saved text:\n%s\n%s\n", saved.c_str(), again.c_str());
      std::abort();
    }
  } catch (const records::ReadError& e) {
    std::fprintf(stderr, "saved text does not read back: %s\n%s\n", e.what(), saved.c_str());
    std::abort();
  }
  return 0;
}
