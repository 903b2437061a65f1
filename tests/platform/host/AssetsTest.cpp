// Resource files are read whole when they are regular files of a sane size; one that is there
// but refused is named in the log with the reason, one that is missing is left to the caller.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/WholeFile.h"
#include "support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped_ = host::Assets::Root();
    host::Assets::SetRoot(dir.Path());
    fs::create_directories(dir.Path() / "Configs");
  }
  void TearDown() override { host::Assets::SetRoot(shipped_); }
  testsupport::TempDir dir;

 private:
  fs::path shipped_;
};

TEST_F(AssetsTest, AResourceThatIsNotARegularFileOfASaneSizeIsRefusedAndNamed) {
  const fs::path c = dir.Path() / "Configs";
  std::ofstream(c / "unit.json") << "{}";
  std::ofstream(c / "big.json");
  fs::resize_file(c / "big.json", host::MAX_FILE_BYTES + 1);
  fs::create_directory(c / "folder.json");
  fs::create_symlink("/dev/zero", c / "zero.json");
  struct Case {
    const char* path;
    bool read;
    const char* logged;  // "" for nothing
  };
  const Case cases[] = {
      {"Configs/unit.json", true, ""},
      {"Configs/none.json", false, ""},
      {"../Configs/unit.json", false, ""},
      {"Configs/big.json", false, "Configs/big.json: larger than 64 MiB (67108865 bytes)"},
      {"Configs/folder.json", false, "Configs/folder.json: a folder, not a file"},
      {"Configs/zero.json", false, "Configs/zero.json: a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    host::LogCapture log;
    std::optional<std::string> text = host::Assets::ReadText(c.path);
    EXPECT_EQ(text.has_value(), c.read);
    if (text) {
      EXPECT_EQ(*text, "{}");
    }
    EXPECT_EQ(log.Errors(), *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
}

}  // namespace
