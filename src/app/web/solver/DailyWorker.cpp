// The daily challenge's level for the page (tools/generate/DailyJobWeb.cpp): made here, on the
// worker's own host runtime, in one call; the page draws on meanwhile.
#include <emscripten.h>

#include <string>

#include "platform/host/Assets.h"
#include "tools/generate/DailyLevel.h"

extern "C" {

// The day "YYYY-MM-DD"; answers "L" and the level file, or "E" and why there is none.
EMSCRIPTEN_KEEPALIVE void skirmish_daily_make(char* data, int size) {
  host::Assets::SetRoot("/assets");
  const std::string day(data ? data : "", data ? static_cast<size_t>(size) : 0);
  const tools::generate::DailyText made = tools::generate::MakeDailyLevel(game::DailyRequestFor(day));
  std::string answer = made.text.empty() ? "E" + made.error : "L" + made.text;
  emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}

}  // extern "C"
