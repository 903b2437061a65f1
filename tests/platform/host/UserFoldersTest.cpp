// Where the player's files go, from the environment: an XDG variable only when absolute, else the
// home folder's .local, the home folder being $HOME when absolute, else the account's own. With
// none of them the store keeps the run in memory and says progress cannot be saved; it never
// falls back to a folder that other users share.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "platform/host/UserFolders.h"

namespace {

using host::UserFolder;

TEST(UserFoldersTest, TheBaseFolderFollowsTheXdgRulesAndNeverLeavesTheHome) {
  struct Case {
    const char* what;
    UserFolder which;
    const char* xdg;
    const char* home;
    const char* account;
    const char* expected;  // "" for none
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", UserFolder::Data, "/x/data", "/home/p", "/home/a", "/x/data/skirmish"},
      {"absolute XDG_STATE_HOME", UserFolder::State, "/x/state", "/home/p", "/home/a", "/x/state/skirmish"},
      {"relative XDG_DATA_HOME is ignored", UserFolder::Data, "data", "/home/p", "/home/a",
       "/home/p/.local/share/skirmish"},
      {"relative XDG_STATE_HOME is ignored", UserFolder::State, "./state", "/home/p", "/home/a",
       "/home/p/.local/state/skirmish"},
      {"empty XDG_DATA_HOME is unset", UserFolder::Data, "", "/home/p", "/home/a",
       "/home/p/.local/share/skirmish"},
      {"no XDG variable", UserFolder::State, nullptr, "/home/p", "/home/a", "/home/p/.local/state/skirmish"},
      {"HOME unset: the account's home", UserFolder::Data, nullptr, nullptr, "/home/a",
       "/home/a/.local/share/skirmish"},
      {"HOME empty: the account's home", UserFolder::State, nullptr, "", "/home/a",
       "/home/a/.local/state/skirmish"},
      {"relative HOME: the account's home", UserFolder::Data, "rel", "home/p", "/home/a",
       "/home/a/.local/share/skirmish"},
      {"no home at all", UserFolder::Data, nullptr, nullptr, nullptr, ""},
      {"only relative folders", UserFolder::State, "state", "home", "account", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::GameFolderFrom(c.which, c.xdg, c.home, c.account), std::filesystem::path(c.expected))
        << c.what;
  }
}

// Sets or unsets an environment variable for the length of a test.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFoldersTest, WithoutHomeTheStoreGoesToTheAccountsHomeNotATemporaryFolder) {
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  EnvVar home("HOME", nullptr);
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(host::PreferenceStore::DefaultFile(),
            std::filesystem::path(entry->pw_dir) / ".local" / "share" / "skirmish" / "prefs.sqlite");
}

TEST(UserFoldersTest, AStoreWithNoFolderKeepsTheRunInMemoryAndSaysSo) {
  host::LogCapture log;
  host::PreferenceStore store{std::filesystem::path()};
  store.SetString("data", "{}");
  EXPECT_EQ(store.GetString("data"), "{}");
  EXPECT_NE(store.CannotSave(), "");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("progress cannot be saved"), std::string::npos) << log.Errors()[0];
}

}  // namespace
