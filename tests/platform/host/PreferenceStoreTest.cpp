// The preference store keeps values across a reopen and after the process dies.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/PreferenceStore.h"
#include "support/HostFixture.h"

namespace {

TEST(PreferenceStoreTest, ValuesSurviveAReopen) {
  testsupport::TempDir dir;
  auto file = dir.Path() / "nested" / "prefs.sqlite";
  {
    host::PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("data"));
    EXPECT_EQ(store.GetString("data", "none"), "none");
    store.SetString("data", "{\"level\":3}");
    store.SetString("data", "{\"level\":4}");
    store.SetString("quote's \"key\"", std::string("with\0nul", 8));
  }
  host::PreferenceStore again(file);
  EXPECT_EQ(again.GetString("data"), "{\"level\":4}");
  EXPECT_EQ(again.GetString("quote's \"key\""), std::string("with\0nul", 8));
  again.DeleteKey("data");
  EXPECT_FALSE(again.HasKey("data"));
}

TEST(PreferenceStoreTest, AWrittenValueSurvivesACrash) {
  testsupport::TempDir dir;
  auto file = dir.Path() / "prefs.sqlite";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::PreferenceStore store(file);
    store.SetString("data", "saved");
    _exit(0);  // no destructors, no close: as if the process died
  }
  int status = 0;
  waitpid(child, &status, 0);
  host::PreferenceStore store(file);
  EXPECT_EQ(store.GetString("data"), "saved");
}

// Two games on one store, writing at the same time: each waits for the other's lock, neither
// falls back to memory, and every value of both is in the file afterwards.
TEST(PreferenceStoreTest, TwoProcessesWritingAtOnceBothSave) {
  testsupport::TempDir dir;
  auto file = dir.Path() / "prefs.sqlite";
  constexpr int kWrites = 150;
  auto writeAll = [&](host::PreferenceStore& store, const std::string& who) {
    for (int i = 0; i < kWrites; ++i) {
      store.SetString(who + "." + std::to_string(i), std::to_string(i));
      store.SetString("shared", who + " " + std::string(200, static_cast<char>('a' + i % 26)));
    }
  };
  host::PreferenceStore first(file);  // the file exists before the second one starts
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::PreferenceStore second(file);
    writeAll(second, "child");
    _exit(second.CannotSave().empty() ? 0 : 1);
  }
  writeAll(first, "parent");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(first.CannotSave().empty()) << first.CannotSave();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process could not save";

  host::PreferenceStore reopened(file);
  for (const char* who : {"parent", "child"})
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(reopened.GetString(std::string(who) + "." + std::to_string(i)), std::to_string(i))
          << who << i;
  std::string shared = reopened.GetString("shared");
  EXPECT_EQ(shared.size(), shared.starts_with("child") ? 206u : 207u) << "a torn value: " << shared;
}

}  // namespace
