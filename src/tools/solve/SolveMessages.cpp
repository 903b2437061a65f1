/*
 * Turns the request, progress and outcome of a background search into text and back. The request
 * travels as JSON through a wire struct, while progress and answers are single lines told apart by
 * their first letter. Each writer has a reader that must agree with it on the order of the fields,
 * so the two change together.
 */
#include "tools/solve/SolveMessages.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

#include "platform/records/Json.h"

namespace tools {
namespace {

// The request as the messages carry it.
struct WireRequest {
  int level = 1;
  int budget = -1;
  // Signed on the wire; the casts on both sides undo each other, so a seed of 2^64 - 1 travels as
  // -1 and comes back whole.
  std::int64_t seed = 1;
  std::int64_t battles = 0;
  double seconds = 60;
  int jobs = 0;
  bool byHealth = false;
  std::map<std::string, std::string> texts;

  template <class V>
  void describe(V& v) {
    v("level", level);
    v("budget", budget);
    v("seed", seed);
    v("battles", battles);
    v("seconds", seconds);
    v("jobs", jobs);
    v("byHealth", byHealth);
    v("texts", texts);
  }
};

}  // namespace

std::string RequestText(const game::SolveRequest& request) {
  WireRequest wire;
  wire.level = request.level;
  wire.budget = request.budget;
  wire.seed = static_cast<std::int64_t>(request.seed);
  wire.battles = request.battles;
  wire.seconds = request.seconds;
  wire.jobs = request.jobs;
  wire.byHealth = request.byHealth;
  wire.texts = request.texts;
  return records::ToJson(wire);
}

std::optional<game::SolveRequest> ReadRequestText(const std::string& text, std::string& error) {
  std::optional<WireRequest> wire;
  // Exceptions stop here: the caller gets the reason through the error text.
  try {
    wire = records::FromJson<WireRequest>(text, "request");
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!wire) {
    error = "request: empty";
    return std::nullopt;
  }
  game::SolveRequest request;
  request.level = wire->level;
  request.budget = wire->budget;
  request.seed = static_cast<std::uint64_t>(wire->seed);
  request.battles = static_cast<long>(wire->battles);
  request.seconds = wire->seconds;
  request.jobs = wire->jobs;
  request.byHealth = wire->byHealth;
  request.texts = std::move(wire->texts);
  return request;
}

std::string ProgressLine(double share, long battles) {
  return fmt::format("P {} {}\n", share, battles);
}

bool ReadProgressLine(const std::string& line, double& share, long& battles) {
  if (line.rfind("P ", 0) != 0) return false;
  std::istringstream in(line.substr(2));
  return static_cast<bool>(in >> share >> battles);
}

std::string ErrorLine(std::string error) {
  // A newline ends a message, so one inside the text would cut it in two.
  std::replace(error.begin(), error.end(), '\n', ' ');
  return "E " + error + "\n";
}

std::string AnswerLine(const SolveReport& r, bool cancelled) {
  if (!r.error.empty()) return ErrorLine(r.error);
  std::string army = ArmyText(r.army);
  // The reader splits at spaces, so an empty army needs the dash: without it the health would be
  // read as the army.
  return fmt::format("R {} {} {} {} {} {} {}\n", int(r.found), r.cost, r.battles, int(r.exhausted),
                     int(cancelled), army.empty() ? "-" : army, r.health);
}

bool ReadAnswerLine(const std::string& line, game::SolveResult& out) {
  // Cleared first, so nothing of an earlier answer survives, even when the line is no answer.
  out = {};
  if (line.rfind("E ", 0) == 0) {
    out.error = line.substr(2);
    while (!out.error.empty() && out.error.back() == '\n') out.error.pop_back();
    return true;
  }
  if (line.rfind("R ", 0) != 0) return false;
  std::istringstream in(line.substr(2));
  int found = 0, exhausted = 0, cancelled = 0;
  std::string army;
  std::string error;
  // All seven fields must read; a line cut off before the health falls through to the error below.
  if (in >> found >> out.cost >> out.battles >> exhausted >> cancelled >> army >> out.health) {
    out.found = found;
    out.exhausted = exhausted;
    out.cancelled = cancelled;
    if (army != "-")
      for (const ArmyEntry& e : ParseArmy(army, error)) out.army.push_back({e.type, e.column});
    // An army that does not parse also falls through, although the numbers were read.
    if (error.empty()) return true;
  }
  game::SolveResult bad;
  bad.error = "the search gave an answer that does not read: " + line;
  // Replaces the half-filled result. Returning true still ends the wait, with an error instead of
  // a win.
  out = bad;
  return true;
}

}  // namespace tools
