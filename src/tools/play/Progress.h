// Progress of a long tool run on stderr: a bar redrawn in place on a terminal, plain lines a
// few seconds apart otherwise (a log or a CI job), nothing when quiet.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace tools {

class Progress {
 public:
  using Sink = std::function<void(double share, const std::string& note)>;

  Progress(std::string task, bool quiet);
  // Every update goes to `sink`, unthrottled, and nothing to stderr (a search run for the game).
  explicit Progress(Sink sink);
  ~Progress();

  // `share` of the work done (0 to 1) and a short note of where it stands.
  void Update(double share, const std::string& note);
  // Clears the bar (a terminal) so results print on a clean line.
  void Done();

 private:
  std::string task_;
  bool quiet_;
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_;
  Sink sink_;
};

}  // namespace tools
