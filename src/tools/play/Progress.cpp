/*
 * Reports the share of work done to a sink or to stderr, limiting how often stderr is written.
 */
#include "tools/play/Progress.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tools {

Progress::Progress(std::string task, bool quiet)
    : task_(std::move(task)), quiet_(quiet), terminal_(isatty(STDERR_FILENO) != 0), last_() {}

Progress::Progress(Sink sink) : quiet_(true), terminal_(false), last_(), sink_(std::move(sink)) {}

Progress::~Progress() {
  Done();
}

void Progress::Update(double share, const std::string& note) {
  // Comes before the quiet and time checks, so a sink receives every update.
  if (sink_) sink_(std::clamp(share, 0.0, 1.0), note);
  if (quiet_) return;
  auto now = std::chrono::steady_clock::now();
  const auto gap = terminal_ ? std::chrono::milliseconds(100) : std::chrono::milliseconds(5000);
  // The first update is shown at once, since nothing is drawn yet. A final one inside the gap is
  // dropped.
  if (drawn_ && now - last_ < gap) return;
  last_ = now;
  share = std::clamp(share, 0.0, 1.0);
  if (terminal_) {
    constexpr int WIDTH = 30;
    // A share of 0.5 gives 15 marks and 15 dots.
    int filled = static_cast<int>(share * WIDTH);
    fmt::print(stderr, "\r\033[K{} [{}{}] {:3.0f}%  {}", task_, std::string(static_cast<size_t>(filled), '#'),
               std::string(static_cast<size_t>(WIDTH - filled), '.'), share * 100, note);
  } else {
    fmt::print(stderr, "{}: {:3.0f}%  {}\n", task_, share * 100, note);
  }
  std::fflush(stderr);
  drawn_ = true;
}

void Progress::Done() {
  if (drawn_ && terminal_) fmt::print(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace tools
