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

}  // namespace
