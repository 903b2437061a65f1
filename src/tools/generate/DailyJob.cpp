// The desktop's side: the day's level made by `skirmish daily-job` in a process of its own, its
// standard output read to the end by a thread of the game's process.
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "game/config/DailyRecord.h"
#include "platform/host/Assets.h"
#include "tools/generate/DailyLevel.h"
#include "tools/play/FdStream.h"
#include "tools/solve/BackgroundSolve.h"

// Passed to posix_spawn so that the child gets the game's own environment.
extern char** environ;

namespace tools::generate {
namespace {

// The constructor starts the child, the reader thread collects its output, and Finish publishes a
// text or an error for whoever polls Done. If the start fails there is no thread and pid_ is -1,
// so the destructor has nothing to stop or join.
class ProcessDailyJob final : public game::DailyLevelJob {
 public:
  ProcessDailyJob(const game::DailyRequest& request, const std::string& program) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
      Finish("", fmt::format("cannot start making the daily challenge: {}", std::strerror(errno)));
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close themselves at exec, but the copy made here does not inherit that flag,
    // so standard output is the child's one hold on the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> args = {program,     "--assets", host::Assets::Root().string(),
                                     "daily-job", "--day",    request.day};
    // These pointers lead into the strings of `args`, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The game's own write end has to go, or the reader would never see the end of the output.
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      // A failed spawn may leave pid_ unspecified, and the destructor signals any positive value.
      pid_ = -1;
      Finish("", fmt::format("cannot start making the daily challenge ({}): {}", program,
                             std::strerror(spawned)));
      return;
    }
    // Started last, once pid_ is set, because the thread waits for that process.
    reader_ = std::thread([this, fd = out[0]] { ReadUntilEnd(fd); });
  }
  ~ProcessDailyJob() override {
    // A job given up on (the game closing) does not wait for the level.
    if (pid_ > 0 && !done_) kill(pid_, SIGTERM);
    // The thread uses this object's members, so it must end before they are destroyed.
    if (reader_.joinable()) reader_.join();
  }

  bool Done() const override { return done_.load(); }
  std::string Text() const override {
    std::lock_guard lock(mutex_);
    return text_;
  }
  std::string Error() const override {
    std::lock_guard lock(mutex_);
    return error_;
  }

 private:
  void ReadUntilEnd(int fd) {
    std::string text;
    char buffer[16384];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        text.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(fd);
    int status = 0;
    // Repeated when a signal interrupts the wait; it also reaps the child, so no zombie is left.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Success takes both exit status 0 and some text. A child that exits with 0 but prints nothing
    // is reported as an error with status 0.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty()) return Finish(std::move(text), "");
    Finish("", WIFSIGNALED(status) ? fmt::format("daily-job stopped by signal {}", WTERMSIG(status))
                                   : fmt::format("daily-job ended with exit status {}", WEXITSTATUS(status)));
  }
  void Finish(std::string text, std::string error) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
    error_ = std::move(error);
    // Set last, so a caller that sees Done return true finds the text and the error in place.
    done_ = true;
  }

  pid_t pid_ = -1;
  std::thread reader_;
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  std::string text_, error_;
};

}  // namespace

std::unique_ptr<game::DailyLevelJob> StartDailyJob(const game::DailyRequest& request, std::string program) {
  // An empty name means running the current executable again, with the daily-job command.
  if (program.empty()) program = ThisProgram();
  return std::make_unique<ProcessDailyJob>(request, program);
}

int RunDailyJob(const std::string& day) {
  // Stray prints would spoil the level the game reads: stdout carries it alone.
  const int answer = dup(STDOUT_FILENO);
  // From here descriptor 1 leads to stderr, and only `answer` still reaches the original output.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  if (!game::DayNumber(day)) {
    fmt::print(stderr, "daily-job: --day {}: not a date YYYY-MM-DD\n", day);
    return 2;
  }
  const DailyText made = MakeDailyLevel(game::DailyRequestFor(day));
  if (made.text.empty()) {
    fmt::print(stderr, "daily-job: {}\n", made.error);
    return 1;
  }
  const bool written = WriteAll(answer, made.text);
  close(answer);
  // The exit status is 0 for a level written in full, 1 when none could be made, and 2 for a bad
  // date or a failed write.
  return written ? 0 : 2;
}

}  // namespace tools::generate
