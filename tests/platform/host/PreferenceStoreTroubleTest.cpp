// A store that cannot be written says why (locked by another program, read-only, the disk full),
// and one that was only locked is tried again at the next save: what was set meanwhile reaches
// the file once the other program lets go.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "support/HostFixture.h"
#include "support/StoreLock.h"
#include "support/Unprivileged.h"

namespace {

// How long the store under test waits for a lock: long enough for nothing here, short enough to
// keep the tests quick.
constexpr int kBusyWait = 20;

void MakeDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store the game wrote before, holding "old" = "x".
void MakeOurStore(const std::filesystem::path& file) {
  host::PreferenceStore(file).SetString("old", "x");
}

int Count(const std::vector<std::string>& lines, std::string_view part) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

TEST(PreferenceStoreTroubleTest, ALockedStoreIsTriedAgainAtTheNextSave) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    bool lockBeforeOpen;  // else the lock comes during the run
    int savesWhileLocked;
    bool saveAfterRelease;  // else the store closes with the lock gone and no save in between
  };
  const Case cases[] = {
      {"our store, locked at start-up", MakeOurStore, true, 1, true},
      {"an older build's store, locked at start-up",
       [](auto& f) {
         MakeDatabase(f,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "INSERT INTO prefs VALUES ('old', 'x')");
       },
       true, 1, true},
      {"a new empty file, locked at start-up", [](auto& f) { std::ofstream{f}; }, true, 1, true},
      {"our store, locked during the run", MakeOurStore, false, 1, true},
      {"still locked at the next save, free at the one after", MakeOurStore, true, 3, true},
      {"free again only when the game quits", MakeOurStore, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    auto file = dir.Path() / "prefs.sqlite";
    c.make(file);
    host::LogCapture log;
    {
      std::unique_ptr<testsupport::StoreLock> locker;
      if (c.lockBeforeOpen) locker = std::make_unique<testsupport::StoreLock>(file);
      host::PreferenceStore store(file, kBusyWait);
      if (!locker) locker = std::make_unique<testsupport::StoreLock>(file);
      ASSERT_TRUE(locker->Held());
      store.DeleteKey("old");
      for (int i = 0; i < c.savesWhileLocked; ++i) store.SetString("data", "level " + std::to_string(i));
      EXPECT_NE(store.CannotSave(), "");
      EXPECT_EQ(store.GetString("data"), "level " + std::to_string(c.savesWhileLocked - 1));
      EXPECT_FALSE(store.HasKey("old"));
      locker->Release();
      if (c.saveAfterRelease) {
        store.SetString("after", "y");
        EXPECT_EQ(store.CannotSave(), "") << "still not saving once the lock is gone";
      }
    }
    host::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("data"), "level " + std::to_string(c.savesWhileLocked - 1));
    EXPECT_EQ(reopened.GetString("after"), c.saveAfterRelease ? "y" : "");
    EXPECT_FALSE(reopened.HasKey("old")) << "a key deleted while locked is back";
    EXPECT_EQ(reopened.CannotSave(), "");
    EXPECT_EQ(log.Errors().size(), 1u) << "said more than once: " << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(Count(log.Errors(), "locked by another program"), 1);
  }
}

// Connections opened while one lives hold at most the pages their file has (at least one): a
// write that needs more fails with the code of a full disk.
class FullDisk {
 public:
  FullDisk() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }
  ~FullDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Limit)); }

 private:
  static int Limit(sqlite3* db, char**, const void*) {
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
  }
};

TEST(PreferenceStoreTroubleTest, TheMessageSaysWhyTheStoreCannotBeWritten) {
  struct Case {
    const char* what;
    const char* says;
    bool asNobody;  // file permissions must bind
    std::function<void(const std::filesystem::path&)> make;
    // Opens the store and writes to it.
    std::function<void(const std::filesystem::path&)> use;
  };
  auto openAndWrite = [](const std::filesystem::path& f) {
    host::PreferenceStore store(f, kBusyWait);
    store.SetString("data", std::string(20000, 'v'));
  };
  auto lockedWhileOpen = [](const std::filesystem::path& f) {
    testsupport::StoreLock locker(f);
    host::PreferenceStore store(f, kBusyWait);
    store.SetString("data", "v");
    locker.Release();  // before the store closes, which tries once more
  };
  const Case cases[] = {
      {"another program holds the store", "it is locked by another program", false, MakeOurStore,
       lockedWhileOpen},
      {"a read-only file", "it is read-only", true,
       [](auto& f) {
         MakeOurStore(f);
         chmod(f.c_str(), 0444);
         chmod(f.parent_path().c_str(), 0777);
       },
       openAndWrite},
      {"a read-only folder", "it is read-only", true,
       [](auto& f) {
         MakeOurStore(f);
         chmod(f.c_str(), 0666);
         chmod(f.parent_path().c_str(), 0555);
       },
       openAndWrite},
      {"a full disk at the first write of a new store", "the disk is full", false, [](auto&) {},
       [&](auto& f) {
         FullDisk full;
         openAndWrite(f);
       }},
      {"a full disk during the run", "the disk is full", false, MakeOurStore,
       [&](auto& f) {
         FullDisk full;
         openAndWrite(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    auto folder = dir.Path() / "data";
    std::filesystem::create_directories(folder);
    auto file = folder / "prefs.sqlite";
    c.make(file);
    auto body = [&] {
      host::LogCapture log;
      c.use(file);
      if (log.Errors().size() != 1) return "said " + std::to_string(log.Errors().size()) + " times";
      const std::string said = log.Errors()[0];
      if (said.find("progress cannot be saved") == std::string::npos ||
          said.find(c.says) == std::string::npos)
        return "said: " + said;
      return std::string();
    };
    EXPECT_EQ(c.asNobody ? testsupport::InUnprivilegedChild(body) : body(), "");
    chmod(folder.c_str(), 0755);
  }
}

}  // namespace
