// The messages between the editor's side of a background search and the search itself, the same
// whether they go over the desktop's socket to a `skirmish solve-job` process or between the
// page and its Web Worker: the request as JSON, then progress lines and one answer line.
//
//   P <share 0..1> <battles finished>
//   R <found 0|1> <cost> <battles> <exhausted 0|1> <cancelled 0|1> <army text or -> <health kept>
//   E <why the search could not run or failed>
#pragma once

#include <optional>
#include <string>

#include "tools/solve/Solve.h"
#include "tools/solve/SolveJob.h"

namespace tools {

std::string RequestText(const game::SolveRequest& request);
// None, with `error` saying why, when the text is not a request.
std::optional<game::SolveRequest> ReadRequestText(const std::string& text, std::string& error);

std::string ProgressLine(double share, long battles);
bool ReadProgressLine(const std::string& line, double& share, long& battles);

// The answer for `report` (its error, or what it found), newline-ended.
std::string AnswerLine(const SolveReport& report, bool cancelled);
std::string ErrorLine(std::string error);
// Whether `line` is an answer; if so `out` holds it (an answer that does not read is an error).
bool ReadAnswerLine(const std::string& line, game::SolveResult& out);

}  // namespace tools
