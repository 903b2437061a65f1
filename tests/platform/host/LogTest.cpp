// Where log lines go without a capture: the file gets every line, stderr the errors, and the
// info lines too only when verbose. stdout is never written.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/host/Log.h"
#include "support/HostFixture.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// search in the tests.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogTest : public ::testing::Test {
 protected:
  // The log's file and verbosity belong to host::Log and not to the fixture, so they would carry
  // over into the next test. This runs before dir is destroyed, so the log has left the folder by
  // then.
  void TearDown() override {
    host::Log::OpenFile({});
    host::Log::SetVerbose(false);
  }
  testsupport::TempDir dir;
};

TEST_F(LogTest, FileTakesEveryLineAndTheTerminalWhatItShould) {
  const struct {
    bool verbose;
    const char* stderrText;
  } cases[] = {
      {false, "error: aaaaaaa\n"},
      {true, "quit\nerror: aaaaaaa\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verbose ? "verbose" : "quiet");
    // The "v" or "q" folder is not there yet, so OpenFile has to create it. A file for each case
    // also keeps the lines of one from satisfying the search of the other.
    auto file = dir.Path() / (c.verbose ? "v" : "q") / "skirmish.log";
    ASSERT_TRUE(host::Log::OpenFile(file));
    host::Log::SetVerbose(c.verbose);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    host::Log::Info("quit");
    host::Log::Error("aaaaaaa");
    // Compared whole: the terminal gets the bare text, with "error: " before errors and nothing
    // added to info lines.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::string logged = Read(file);
    // Searched for, since other text comes before the level in the file. The two spaces after
    // "info" bring it to the width of "error".
    EXPECT_NE(logged.find(" info  quit\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find(" error aaaaaaa\n"), std::string::npos) << logged;
  }
}

TEST_F(LogTest, AFullFileIsMovedAsideAndAnUnwritableOneRefused) {
  auto file = dir.Path() / "skirmish.log";
  // The temporary stream closes at the end of this statement, so all 1,048,577 bytes are in the
  // file before OpenFile looks at it.
  std::ofstream(file) << std::string((1 << 20) + 1, 'x');
  ASSERT_TRUE(host::Log::OpenFile(file));
  host::Log::Info("level 2");
  // The exact old size shows that "level 2" went to the new file and not to the end of the old
  // one.
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "skirmish.log.1"), (1u << 20) + 1);
  EXPECT_NE(Read(file).find("level 2"), std::string::npos);

  EXPECT_FALSE(host::Log::OpenFile(dir.Path()));  // a folder
  testing::internal::CaptureStderr();
  // With the open refused, an info line still must not spill onto the terminal.
  host::Log::Info("nowhere");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, TheStateFolderFollowsXdgRules) {
  // Without HOME, the account's own home folder (never a shared one).
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountLog = std::string(account->pw_dir) + "/.local/state/skirmish/skirmish.log";
  const struct {
    // nullptr means that the variable is unset. A relative state folder is passed over for the one
    // under HOME.
    const char *state, *home;
    std::string expected;
  } cases[] = {
      {"/s", "/h", "/s/skirmish/skirmish.log"},
      {"relative", "/h", "/h/.local/state/skirmish/skirmish.log"},
      {nullptr, "/h", "/h/.local/state/skirmish/skirmish.log"},
      {nullptr, nullptr, accountLog},
  };
  // Copied into strings because setenv and unsetenv may invalidate what getenv returned. Empty
  // stands for unset when the values are put back.
  std::string oldState = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  for (const auto& c : cases) {
    set("XDG_STATE_HOME", c.state);
    set("HOME", c.home);
    // The path has to follow the environment at each call: an answer kept from the first row would
    // fail the second.
    EXPECT_EQ(host::Log::DefaultFile().string(), c.expected);
  }
  set("XDG_STATE_HOME", oldState.empty() ? nullptr : oldState.c_str());
  set("HOME", oldHome.empty() ? nullptr : oldHome.c_str());
}

}  // namespace
