// A preference file that is not the store's own is read as far as it can be and never written;
// one error says that progress cannot be saved. The store's own files, new or from an older
// build, are written as before.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "support/HostFixture.h"

namespace {

// Makes a file on disk for each case, opens a preference store on it and checks what can be read,
// what the store says about saving, and what ends up in the file and the log. Foreign files are
// compared byte for byte before and after; the store's own files are opened again to prove the
// value was saved. Each store sits in an inner scope or a temporary, because it has to be gone
// before the file is compared, reopened or made read-only.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An SQLite file made by running `sql`.
void MakeDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct FileCase {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
  std::string readable;  // the value of "data" that can still be read, "" for none
};

TEST(PreferenceStoreFilesTest, AFileThatIsNotOursIsReadAndNeverWritten) {
  auto write = [](std::string bytes) {
    return [bytes](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
  };
  std::string noise(4096, '\0');
  // Each remainder is between 0 and 250 and the same on every run; the first two bytes are 13 and
  // 151, not the start of an SQLite header.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  // The length 16 keeps the zero byte that ends the header string; with 84 zeros it makes the 100
  // bytes of a full SQLite header.
  const FileCase cases[] = {
      {"random bytes", write(noise), ""},
      {"a bare SQLite header", write(std::string("SQLite format 3\0", 16)), ""},
      {"a header and nothing else", write(std::string("SQLite format 3\0", 16) + std::string(84, '\0')), ""},
      {"another program's database",
       [](auto& f) { MakeDatabase(f, "CREATE TABLE notes (id INTEGER, text TEXT)"); }, ""},
      {"a table of another shape",
       [](auto& f) {
         MakeDatabase(f,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT, owner TEXT);"
                      "INSERT INTO prefs VALUES ('data', '{\"level\":3}', 'me')");
       },
       "{\"level\":3}"},
      {"our table in another program's database",
       [](auto& f) {
         // This is the same table as the older build's in the test below, so only the application
         // id marks the file as foreign.
         MakeDatabase(f,
                      "PRAGMA application_id=7; CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "INSERT INTO prefs VALUES ('data', '{\"level\":5}')");
       },
       "{\"level\":5}"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    auto file = dir.Path() / "prefs.sqlite";
    c.make(file);
    const std::string before = Bytes(file);
    host::LogCapture log;
    {
      host::PreferenceStore store(file);
      EXPECT_EQ(store.GetString("data"), c.readable);
      EXPECT_FALSE(store.CannotSave().empty());
      store.SetString("data", "{\"level\":9}");
      store.SetString("data", "{\"level\":10}");
      EXPECT_EQ(store.GetString("data"), "{\"level\":10}") << "the run goes on with what was set";
      store.DeleteKey("data");
      EXPECT_FALSE(store.HasKey("data"));
    }
    EXPECT_EQ(Bytes(file), before);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("progress cannot be saved"), std::string::npos) << log.Errors()[0];
    // A write-ahead log can appear beside a database whose own bytes are unchanged, so it is
    // checked separately.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite-wal"));
  }
}

TEST(PreferenceStoreFilesTest, OurOwnFilesAreWrittenWithoutAWord) {
  const FileCase cases[] = {
      {"no file", [](auto&) {}, ""},
      {"an empty file", [](auto& f) { std::ofstream{f}; }, ""},
      {"a store of an older build",
       [](auto& f) {
         // No application id is set, which leaves SQLite's default of 0; such a file still counts
         // as the store's own.
         MakeDatabase(f,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "INSERT INTO prefs VALUES ('data', '{\"level\":2}')");
       },
       "{\"level\":2}"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    auto file = dir.Path() / "prefs.sqlite";
    c.make(file);
    host::LogCapture log;
    {
      host::PreferenceStore store(file);
      EXPECT_EQ(store.GetString("data"), c.readable);
      EXPECT_EQ(store.CannotSave(), "");
      store.SetString("data", "{\"level\":4}");
    }
    EXPECT_EQ(host::PreferenceStore(file).GetString("data"), "{\"level\":4}");
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(PreferenceStoreFilesTest, AReadOnlyStoreInAReadOnlyFolderIsStillRead) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  testsupport::TempDir dir;
  auto folder = dir.Path() / "ro";
  auto file = folder / "prefs.sqlite";
  // Nothing else here makes the folder, so the store has to create it; the temporary is destroyed
  // at the end of this statement, before the permissions change.
  host::PreferenceStore(file).SetString("data", "{\"level\":6}");
  chmod(file.c_str(), 0444);
  chmod(folder.c_str(), 0555);
  host::LogCapture log;
  {
    host::PreferenceStore store(file);
    EXPECT_EQ(store.GetString("data"), "{\"level\":6}");
    EXPECT_FALSE(store.CannotSave().empty());
  }
  EXPECT_EQ(log.Errors().size(), 1u);
  // Files can be removed from the folder only once it is writable again; the checks above are
  // EXPECTs, so a failed one does not skip this.
  chmod(folder.c_str(), 0755);
}

}  // namespace
