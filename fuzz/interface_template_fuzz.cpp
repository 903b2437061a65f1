// Any input read and built as an interface template beside the shipped ones (so it may include
// them, and itself): the check reports problems or none, and never crashes, leaks or hangs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/boot/Interface.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/InterfaceTemplate.h"

namespace {

// A resource folder of its own: the shipped folders linked in, and one for the input, so the
// shipped files are never written.
struct World {
  std::filesystem::path root;
  std::filesystem::path input;
  std::unique_ptr<host::Runtime> runtime;
  host::LogCapture quiet;

  World() {
    const std::filesystem::path shipped = host::Assets::Root();
    // In memory when it can be: the input is written once per run.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    root = base / ("skirmish-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Fuzz");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename(), ec);
    }
    input = root / "Fuzz" / "Input.json";
    host::Assets::SetRoot(root);
    runtime = std::make_unique<host::Runtime>(host::RuntimeOptions{":memory:"});
    game::RegisterInterface(*runtime);
  }
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  {
    std::ofstream out(world.input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  widgets::CheckTemplateFile(*world.runtime, "Fuzz/Input");
  world.quiet.Clear();
  return 0;
}
