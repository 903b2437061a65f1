// What the level editor saves in the page: kept in the page's storage, written over the page's
// copy of the resources at the next start. Over a stand-in for the page's storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/PageResources.h"
#include "support/HostFixture.h"
#include "web/FakeBrowserStorage.h"

namespace {

using testsupport::FakeBrowserStorage;

// Each test starts with empty page storage and a temporary resource root holding one packaged
// file, so whatever a restore writes lands in the temporary folder.
class PageResourcesWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeBrowserStorage::items.clear();
    FakeBrowserStorage::refusal.clear();
    FakeBrowserStorage::writes = 0;
    // Read before SetRoot replaces it, so TearDown can put the former root back for later tests.
    shipped_ = host::Assets::Root();
    std::filesystem::create_directories(dir.Path() / "Scenes");
    Write("Scenes/level01.json", "packaged");
    host::Assets::SetRoot(dir.Path());
  }
  void TearDown() override { host::Assets::SetRoot(shipped_); }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read at once. The parent folder must exist already, since ofstream creates none.
  void Write(const std::string& path, const std::string& text) { std::ofstream(dir.Path() / path) << text; }
  // A file that cannot be opened gives "", the same as an empty one.
  std::string Read(const std::string& path) const {
    std::ifstream in(dir.Path() / path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testsupport::TempDir dir;
  std::filesystem::path shipped_;
};

TEST_F(PageResourcesWebTest, ASaveIsKeptAndWrittenOverThePackagedFilesAtTheNextStart) {
  ASSERT_EQ(host::page::KeepResources({{"Scenes/level01.json", "first"}, {"Configs/level.json", "[1]"}}), "");
  // A later save of the same level replaces its text and keeps the others.
  ASSERT_EQ(host::page::KeepResources({{"Scenes/level01.json", "{\n  \"edited\": \"yes\"\n}\n"}}), "");
  // One storage write per save, not per file: the two calls carry three entries but count as 2.
  EXPECT_EQ(FakeBrowserStorage::writes, 2);
  const std::map<std::string, std::string> kept = host::page::KeptResources();
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.at("Configs/level.json"), "[1]");

  const std::vector<std::string> written = host::page::RestoreKeptResources();
  // The paths come back sorted, Configs before Scenes, although the first save named the scene
  // first.
  EXPECT_EQ(written, (std::vector<std::string>{"Configs/level.json", "Scenes/level01.json"}));
  EXPECT_EQ(Read("Scenes/level01.json"), "{\n  \"edited\": \"yes\"\n}\n");
  EXPECT_EQ(Read("Configs/level.json"), "[1]") << "a folder the package lacks is made";
}

TEST_F(PageResourcesWebTest, NothingKeptLeavesThePackageAsItIs) {
  EXPECT_TRUE(host::page::KeptResources().empty());
  EXPECT_TRUE(host::page::RestoreKeptResources().empty());
  EXPECT_EQ(Read("Scenes/level01.json"), "packaged");
}

TEST_F(PageResourcesWebTest, APathOutsideTheResourcesIsNeitherKeptNorWritten) {
  EXPECT_NE(host::page::KeepResources({{"../outside.json", "x"}}), "");
  EXPECT_EQ(FakeBrowserStorage::writes, 0) << "refused whole";
  // Storage written by someone else: only the paths inside the folder come back.
  FakeBrowserStorage::items[host::page::KEPT_RESOURCES_ITEM] =
      R"({"../outside.json": "x", "/etc/passwd": "x", "Scenes/level01.json": "kept", "Scenes/n.json": 3})";
  // Of the four entries, the parent path, the absolute path and the one whose value is the number
  // 3 are dropped. A bad entry does not spoil the good one beside it.
  EXPECT_EQ(host::page::KeptResources(),
            (std::map<std::string, std::string>{{"Scenes/level01.json", "kept"}}));
  EXPECT_EQ(host::page::RestoreKeptResources(), (std::vector<std::string>{"Scenes/level01.json"}));
  // "../outside.json" taken from the root would land in the temporary folder's parent, so that is
  // where to look.
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "outside.json"));
}

TEST_F(PageResourcesWebTest, StorageThatDoesNotReadIsLeftAndLogged) {
  FakeBrowserStorage::items[host::page::KEPT_RESOURCES_ITEM] = "{ not json";
  host::LogCapture log;
  EXPECT_TRUE(host::page::RestoreKeptResources().empty());
  EXPECT_EQ(log.Errors().size(), 1u);
  // at() throws when the key is gone, so this catches a removed item as well as a changed one.
  EXPECT_EQ(FakeBrowserStorage::items.at(host::page::KEPT_RESOURCES_ITEM), "{ not json");
  EXPECT_EQ(Read("Scenes/level01.json"), "packaged");
}

TEST_F(PageResourcesWebTest, ARefusalIsTheReason) {
  FakeBrowserStorage::refusal = "QuotaExceededError: the quota has been exceeded";
  EXPECT_EQ(host::page::KeepResources({{"Scenes/level01.json", "x"}}), FakeBrowserStorage::refusal);
  // The refused save left no item behind, and the fake still answers reads while it refuses
  // writes.
  EXPECT_TRUE(host::page::KeptResources().empty());
}

}  // namespace
