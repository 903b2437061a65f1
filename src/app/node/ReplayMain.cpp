// A replay played under Node.js by the web build's compiler and libraries: the battle code the
// browser runs, headless, printing what `skirmish simulate --replay` prints, so the two builds'
// courses can be compared line for line.
//   node skirmish_replay.js [--assets DIR] [--quiet] [--max-seconds S] --replay FILE
#include <fmt/core.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/host/Assets.h"
#include "tools/play/Simulate.h"

namespace {

int Usage(const std::string& why) {
  fmt::print(stderr,
             "skirmish_replay: {}\nusage: skirmish_replay [--assets DIR] [--quiet] [--max-seconds S] "
             "--replay FILE\n",
             why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tools::SimulateOptions options;
  std::string assets = SKIRMISH_NODE_ASSETS;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--replay" && hasValue) {
      options.replay = argv[++i];
    } else if (arg == "--assets" && hasValue) {
      assets = argv[++i];
    } else if (arg == "--max-seconds" && hasValue) {
      char* end = nullptr;
      options.maxSeconds = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(options.maxSeconds > 0 && options.maxSeconds <= 1e6))
        return Usage("--max-seconds: a number above 0, at most 1000000, is expected");
    } else {
      return Usage(fmt::format("unknown or incomplete argument \"{}\"", arg));
    }
  }
  if (options.replay.empty()) return Usage("--replay is required");
  host::Assets::SetRoot(assets);
  return tools::RunSimulate(options);
}
