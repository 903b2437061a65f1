/*
 * Plays battles in forked worker processes, or in this process when there are none, and returns
 * their results. Each worker has a pair of pipes carrying one line of text per job and per result,
 * and holds one job at a time; its job field is the tag of that job, or -1 when idle. A caller
 * either passes a whole list to Play or feeds the pool with Give and Collect. Both ways use the
 * same job fields, so Play must start with nothing under way. Once an error is set, no worker is
 * given a new job.
 */
#include "tools/play/BattlePool.h"

#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/play/FdStream.h"

namespace tools {

std::string JobLine(const BattleJob& job) {
  std::string army = ArmyText(job.army);
  // The reader splits at whitespace, so the level must contain none, and an empty army needs the
  // \"-\" or the third field would be missing.
  return fmt::format("{} {} {}\n", job.level, job.budget, army.empty() ? "-" : army);
}

// On false the job may already be partly filled and must not be played.
bool ParseJobLine(const std::string& line, BattleJob& job) {
  std::istringstream in(line);
  std::string army;
  if (!(in >> job.level >> job.budget >> army)) return false;
  std::string error;
  job.army = army == "-" ? std::vector<ArmyEntry>{} : ParseArmy(army, error);
  return error.empty();
}

std::string ResultLine(const BattleResult& r) {
  if (!r.error.empty()) {
    std::string text = r.error;
    // A line break inside the message would end the line early and leave the rest to be read as
    // the next result.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "E " + text + "\n";
  }
  // fmt writes the shortest text that reads back as the same double.
  return fmt::format("R {} {} {} {} {} {}\n", int(r.ended), int(r.won), int(r.stalemate), r.turns, r.seconds,
                     r.health);
}

bool ParseResultLine(const std::string& line, BattleResult& r) {
  r = {};
  if (line.rfind("E ", 0) == 0) {
    r.error = line.substr(2);
    // True means the line was understood: a battle that failed is a result like another, while
    // false is taken by the callers as a broken worker.
    return true;
  }
  std::istringstream in(line);
  std::string tag;
  int ended = 0, won = 0, stalemate = 0;
  if (!(in >> tag >> ended >> won >> stalemate >> r.turns >> r.seconds >> r.health) || tag != "R")
    return false;
  r.ended = ended;
  r.won = won;
  r.stalemate = stalemate;
  return true;
}

int BattlePool::Cores() {
  // The standard allows 0 here when the number is not known.
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

BattlePool::BattlePool(BattleRunner& runner, int jobs, double maxSeconds)
    : runner_(runner), maxSeconds_(maxSeconds) {
  if (jobs <= 1) return;
  // Text still in the buffers at the fork would be copied into each child and could be printed
  // twice.
  std::fflush(stdout);
  std::fflush(stderr);
  for (int i = 0; i < jobs; ++i) {
    int down[2], up[2];
    if (pipe(down) != 0) break;
    if (pipe(up) != 0) {
      close(down[0]);
      close(down[1]);
      break;
    }
    pid_t pid = fork();
    if (pid < 0) {
      for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
      break;
    }
    if (pid == 0) {
      // Each side closes the pipe ends it does not use. A worker that kept a copy of a write end
      // to itself or to another worker would hold off the end of input that tells a worker to
      // leave.
      close(down[1]);
      close(up[0]);
      // The pipes of the workers made before this one belong to the parent.
      for (Worker& w : workers_) {
        close(w.toWorker);
        close(w.fromWorker);
      }
      // Does not return, so the child never goes on with the parent's loop.
      ServeAndExit(down[0], up[1]);
    }
    close(down[0]);
    // Closed before the next fork, so no later worker inherits it. The worker then holds the only
    // write end, and its death shows up here as end of input.
    close(up[1]);
    workers_.push_back({pid, down[1], up[0], {}, -1, {}});
  }
  // Fewer workers than asked for counts as an error, after which Free gives 0 and Give refuses.
  if (static_cast<int>(workers_.size()) < jobs)
    error_ = fmt::format("could start only {} of {} worker processes", workers_.size(), jobs);
}

BattlePool::~BattlePool() {
  Stop();
}

void BattlePool::Stop() {
  // All inputs are closed before the first wait, so the workers wind down side by side. One in the
  // middle of a battle finishes it first.
  for (Worker& w : workers_) close(w.toWorker);  // end of input: the worker leaves
  for (Worker& w : workers_) {
    // With the reading end gone, a worker still writing its result gets an error instead of
    // blocking on a full pipe while we wait for it.
    close(w.fromWorker);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Leaves nothing to close or wait for, so the destructor may follow an explicit Stop.
  workers_.clear();
}

void BattlePool::ServeAndExit(int in, int out) {
  // Writing to a parent that is gone would otherwise kill the process by signal; ignored, the
  // write fails and the loop ends.
  signal(SIGPIPE, SIG_IGN);
  std::string pending;
  while (auto line = ReadLine(in, pending)) {
    BattleJob job;
    BattleResult result;
    if (ParseJobLine(*line, job))
      result = PlayHere(job);
    else
      result.error = "a job line that does not read: " + *line;
    if (!WriteAll(out, ResultLine(result))) break;
  }
  // No static destructors or exit handlers: they belong to the parent's run.
  _exit(0);
}

BattleResult BattlePool::PlayHere(const BattleJob& job) {
  BattleOutcome o = runner_.Play(job.level, job.army, maxSeconds_, false, job.budget);
  BattleResult r;
  r.error = o.error;
  r.ended = o.ended;
  r.won = o.won;
  r.stalemate = o.stalemate;
  r.turns = o.turns;
  r.seconds = o.seconds;
  r.health = o.health;
  return r;
}

int BattlePool::UnderWay() const {
  if (workers_.empty()) return static_cast<int>(playedHere_.size());
  return static_cast<int>(
      std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return w.job >= 0; }));
}

int BattlePool::Free() const {
  if (!error_.empty()) return 0;
  // Without workers there is one place, taken until Collect has fetched the result.
  return workers_.empty() ? (playedHere_.empty() ? 1 : 0) : static_cast<int>(workers_.size()) - UnderWay();
}

bool BattlePool::Give(long tag, const BattleJob& job) {
  if (!error_.empty() || Free() <= 0) return false;
  if (workers_.empty()) {
    const auto since = Clock::now();
    // Without workers the battle is played inside this call, which returns only when it is over;
    // the result waits for Collect.
    playedHere_.emplace_back(tag, PlayHere(job));
    busy_ += std::chrono::duration<double>(Clock::now() - since).count();
    return true;
  }
  for (Worker& w : workers_) {
    if (w.job >= 0) continue;
    if (!WriteAll(w.toWorker, JobLine(job))) {
      error_ = "a worker process stopped";
      return false;
    }
    // Set only once the line is written, so a failed write does not leave a job that nobody will
    // answer.
    w.job = tag;
    w.since = Clock::now();
    return true;
  }
  return false;
}

// Blocks until one result is in. No value means that nothing was under way or that the pool
// failed, and error_ tells the two apart.
std::optional<std::pair<long, BattleResult>> BattlePool::Collect() {
  if (workers_.empty()) {
    if (playedHere_.empty()) return std::nullopt;
    auto done = std::move(playedHere_.front());
    playedHere_.pop_front();
    return done;
  }
  while (UnderWay() > 0) {
    std::vector<pollfd> fds;
    // Idle workers stay in the list with no events asked for, so that fds[i] and workers_[i]
    // remain the same worker.
    for (Worker& w : workers_) fds.push_back({w.fromWorker, static_cast<short>(w.job >= 0 ? POLLIN : 0), 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error_ = "waiting for the workers failed";
      // No answer is expected any more; UnderWay drops to 0, and a caller looping on it ends.
      for (Worker& w : workers_) w.job = -1;
      return std::nullopt;
    }
    for (size_t i = 0; i < workers_.size(); ++i) {
      Worker& w = workers_[i];
      // A worker that died may show only a hang-up or an error. Reading from it then fails and is
      // reported below, instead of the job being waited for without end.
      if (w.job < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const long tag = w.job;
      w.job = -1;
      // Time from handing over to result, summed over the workers, so it can exceed the time on
      // the clock.
      busy_ += std::chrono::duration<double>(Clock::now() - w.since).count();
      auto line = ReadLine(w.fromWorker, w.pending);
      BattleResult r;
      if (!line || !ParseResultLine(*line, r)) {
        error_ = "a worker process stopped";
        return std::nullopt;
      }
      // Others that are ready keep their data in the pipe, and the next call's poll reports them
      // at once.
      return std::make_pair(tag, std::move(r));
    }
  }
  return std::nullopt;
}

// Results come back in the order of `jobs`, whatever order they finish in. When keepGoing returns
// false no new battle starts, but those under way are still awaited and kept.
std::vector<BattleResult> BattlePool::Play(const std::vector<BattleJob>& jobs,
                                           const std::function<bool(size_t finished)>& keepGoing) {
  std::vector<std::optional<BattleResult>> results(jobs.size());
  size_t finished = 0;
  size_t next = 0;
  bool going = true;
  if (workers_.empty()) {
    while (going && next < jobs.size()) {
      const auto since = Clock::now();
      results[next] = PlayHere(jobs[next]);
      busy_ += std::chrono::duration<double>(Clock::now() - since).count();
      ++next;
      going = keepGoing(++finished);
    }
  } else {
    auto busy = [&] {
      return std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.job >= 0; });
    };
    for (;;) {
      for (Worker& w : workers_) {
        if (w.job >= 0 || !going || next >= jobs.size() || !error_.empty()) continue;
        if (!WriteAll(w.toWorker, JobLine(jobs[next]))) {
          error_ = "a worker process stopped";
          continue;
        }
        // Here the tag is the index into `jobs`, which says where the result goes.
        w.job = static_cast<long>(next++);
        w.since = Clock::now();
      }
      if (!busy()) break;
      std::vector<pollfd> fds;
      for (Worker& w : workers_) fds.push_back({w.fromWorker, POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        error_ = "waiting for the workers failed";
        break;
      }
      for (size_t i = 0; i < workers_.size(); ++i) {
        Worker& w = workers_[i];
        if (w.job < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        auto line = ReadLine(w.fromWorker, w.pending);
        BattleResult r;
        if (!line || !ParseResultLine(*line, r)) {
          error_ = "a worker process stopped";
          // Marked idle so that busy() can become false; the other workers' battles are still
          // collected before the loop ends.
          w.job = -1;
          continue;
        }
        results[static_cast<size_t>(w.job)] = r;
        busy_ += std::chrono::duration<double>(Clock::now() - w.since).count();
        w.job = -1;
        // Once keepGoing has said no it is not asked again, even as the remaining results come in.
        going = going && keepGoing(++finished);
      }
      if (!error_.empty() && !busy()) break;
    }
  }
  // A lost worker can leave a gap. If jobs 0, 1 and 3 finished, only 0 and 1 are returned, so that
  // position i is still the result of job i.
  std::vector<BattleResult> prefix;
  for (auto& r : results) {
    if (!r) break;
    prefix.push_back(*r);
  }
  return prefix;
}

}  // namespace tools
