// The search of `skirmish solve` for the game's own window (the editor's "Solve"): the host
// runtime is one per process and the game's is in use, so the search runs in a tool process of
// its own (`skirmish solve-job`, which forks the usual battle workers), fed its request over a
// socket and read by a thread of the game's process. Closing our side of the socket is the
// cancel: the search stops after the battles under way and still reports what it found.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "tools/solve/SolveJob.h"

namespace tools {

class BackgroundSolve final : public game::SolveJob {
 public:
  // `program`: the skirmish executable that runs the search; it reads the resource folder in use.
  BackgroundSolve(const game::SolveRequest& request, const std::string& program);
  ~BackgroundSolve() override;
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  double Progress() const override { return progress_.load(); }
  bool Done() const override { return done_.load(); }
  void Cancel() override;
  game::SolveResult Result() const override;

  // Battles the search has reported finished so far.
  long BattlesSeen() const { return battles_.load(); }

 private:
  void Fail(std::string error);
  void ReadUntilEnd();

  pid_t pid_ = -1;
  int socket_ = -1;
  std::thread reader_;
  std::atomic<double> progress_{0};
  std::atomic<long> battles_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelSent_{false};
  mutable std::mutex mutex_;
  game::SolveResult result_;
};

// This executable, as the program of a background search.
std::string ThisProgram();
// A BackgroundSolve of `request`, run by `program` (empty: this executable).
std::unique_ptr<game::SolveJob> StartBackgroundSolve(const game::SolveRequest& request,
                                                     std::string program = "");
// `skirmish solve-job`: the tool side. Reads a request from stdin, writes progress lines and the
// result to stdout. Exit status 0, or 2 when the request does not read.
int RunSolveJob();

}  // namespace tools
