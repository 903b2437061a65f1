/*
 * Runs a level search in a child process so the caller need not wait for it. BackgroundSolve
 * starts the program with "solve-job", sends the request over a socket pair, and its thread reads
 * progress and answer lines until the stream ends, then collects the child's exit. RunSolveJob is
 * the child's side: it reads the request, runs SolveLevel and writes those lines. A cancel is the
 * parent closing its sending half, which the child polls for while its answer can still travel
 * back.
 */
#include "tools/solve/BackgroundSolve.h"

#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/host/Assets.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/FdStream.h"
#include "tools/play/Progress.h"
#include "tools/solve/Solve.h"
#include "tools/solve/SolveMessages.h"

extern char** environ;

namespace tools {
namespace {

// Seconds on a clock that never jumps, so a deadline built from it survives a change of the system
// time.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether the other side has closed or written to `fd` since the request: either is a cancel.
bool CancelArrived(int fd) {
  // A timeout of 0 makes this a look, not a wait. The end of the stream also shows as readable,
  // and as nothing is read here it keeps showing.
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace

BackgroundSolve::BackgroundSolve(const game::SolveRequest& request, const std::string& program) {
  int pair[2];
  // Both ends close on exec, while the copies made by dup2 stay open, so the child holds the
  // socket only as stdin and stdout. If it also inherited pair[0], it would never see the parent's
  // end of stream.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    Fail(fmt::format("cannot start the search: {}", std::strerror(errno)));
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
  std::string root = host::Assets::Root().string();
  std::vector<std::string> args = {program, "--assets", root, "solve-job"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy left open, the reader would never see the stream end when the child exits.
  close(pair[1]);
  // posix_spawn returns its error number, so the message uses that and not errno.
  if (spawned != 0) {
    close(pair[0]);
    pid_ = -1;
    Fail(fmt::format("cannot start the search ({}): {}", program, std::strerror(spawned)));
    return;
  }
  socket_ = pair[0];

  // The size in bytes goes ahead on a line of its own: a body of 250 bytes is sent as "250", a
  // newline and the 250 bytes. The child thus knows where the request ends while the socket stays
  // open for a later cancel.
  const std::string body = RequestText(request);
  // A search that died at once shows as a missing answer, read below.
  WriteAll(socket_, fmt::format("{}\n{}", body.size(), body));
  // Started last because the thread uses socket_ and pid_; after a failed start there is no thread
  // to join.
  reader_ = std::thread([this] { ReadUntilEnd(); });
}

BackgroundSolve::~BackgroundSolve() {
  // The join waits until the child has exited, so it is asked to stop first. The socket is closed
  // only after that, as the thread reads from it.
  Cancel();
  if (reader_.joinable()) reader_.join();
  if (socket_ >= 0) close(socket_);
}

void BackgroundSolve::Fail(std::string error) {
  std::lock_guard lock(mutex_);
  result_.error = std::move(error);
  progress_ = 1;
  // Set last, so whoever sees it finds the error already stored.
  done_ = true;
}

void BackgroundSolve::Cancel() {
  // The exchange lets only the first call through, whichever thread makes it.
  if (socket_ < 0 || cancelSent_.exchange(true)) return;
  shutdown(socket_, SHUT_WR);
}

game::SolveResult BackgroundSolve::Result() const {
  std::lock_guard lock(mutex_);
  return result_;
}

void BackgroundSolve::ReadUntilEnd() {
  std::string pending;
  game::SolveResult result;
  bool answered = false;
  while (auto line = ReadLine(socket_, pending)) {
    double share = 0;
    long battles = 0;
    // Shares of 0.4, 0.3 and 1.2 in turn leave the progress at 0.4, 0.4 and 1. A line that is
    // neither progress nor an answer is skipped.
    if (ReadProgressLine(*line, share, battles)) {
      // Never backwards: the time and battle shares of the search both only grow.
      progress_ = std::max(progress_.load(), std::min(share, 1.0));
      battles_ = battles;
    } else if (ReadAnswerLine(*line, result)) {
      answered = true;
    }
  }
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated; the wait also keeps the ended
  // child from staying behind as a zombie.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  if (!answered)
    result.error =
        WIFSIGNALED(status)
            ? fmt::format("the search stopped without an answer (signal {})", WTERMSIG(status))
            : fmt::format("the search stopped without an answer (exit status {})", WEXITSTATUS(status));
  // The result is built in a local and moved in under the lock, so Result() never sees half of
  // one.
  std::lock_guard lock(mutex_);
  result_ = std::move(result);
  progress_ = 1;
  done_ = true;
}

std::string ThisProgram() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::unique_ptr<game::SolveJob> StartBackgroundSolve(const game::SolveRequest& request, std::string program) {
  if (program.empty()) program = ThisProgram();
  return std::make_unique<BackgroundSolve>(request, program);
}

int RunSolveJob() {
  // Stray prints would break the lines the game reads: the answer gets the socket to itself.
  const int answer = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  // Writing to a parent that has gone then returns an error, which the progress callback turns
  // into a cancel, instead of killing the process.
  signal(SIGPIPE, SIG_IGN);

  std::string pending;
  auto sizeLine = ReadLine(STDIN_FILENO, pending);
  size_t size = 0;
  std::optional<std::string> body;
  if (sizeLine) {
    // stoul throws on a size that is no number; body then stays empty and the default error below
    // is sent.
    try {
      size = std::stoul(*sizeLine);
      body = ReadBytes(STDIN_FILENO, pending, size);
    } catch (const std::exception&) {
    }
  }
  std::optional<game::SolveRequest> request;
  std::string error = "solve-job: no request on stdin";
  if (body) request = ReadRequestText(*body, error);
  if (!request) {
    WriteAll(answer, ErrorLine(error));
    return 2;
  }
  // Done before the BattleRunner is built, so the request's texts are in place when it starts.
  host::Assets::SetTexts(request->texts);

  SolveReport report;
  bool cancelled = false;
  BattleRunner runner;
  if (!runner.StartError().empty()) {
    report.error = runner.StartError();
  } else if (request->level < 1 || request->level > runner.LevelCount()) {
    report.error = fmt::format("there is no level {} (levels 1 to {})", request->level, runner.LevelCount());
  } else {
    // Without a count in the request, half the cores are used but at least one: 8 cores give 4
    // jobs, 1 core gives 1.
    const int jobs = request->jobs > 0 ? request->jobs : std::max(1, BattlePool::Cores() / 2);
    BattlePool pool(runner, jobs, 600);
    SolveOptions options;
    options.level = request->level;
    options.budget = request->budget;
    options.seed = static_cast<std::uint64_t>(request->seed);
    options.battles = static_cast<long>(request->battles);
    options.quiet = true;
    options.objective = request->byHealth ? Objective::Health : Objective::Cost;
    // Once set, cancelled stays set and the socket is no longer polled; a failed progress write
    // sets it as well.
    options.stopped = [&] { return cancelled || (cancelled = CancelArrived(STDIN_FILENO)); };
    long battles = 0;
    Progress progress([&](double share, const std::string&) {
      if (!WriteAll(answer, ProgressLine(share, ++battles))) cancelled = true;
    });
    report = SolveLevel(pool, options, request->level, Now() + request->seconds, progress);
  }
  // A bad level or a failed start travels in this line too, with exit status 0; status 2 is kept
  // for a request that could not be read.
  WriteAll(answer, AnswerLine(report, cancelled));
  close(answer);
  return 0;
}

}  // namespace tools
