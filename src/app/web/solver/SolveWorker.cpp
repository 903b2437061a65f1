// The page's search worker (skirmish-solve.js, built as a Web Worker): a host runtime of its own
// for the editor's background Solve, since the page's runtime is the editor's. The page calls
// these by name (tools/solve/BackgroundSolveWeb.cpp); each call plays one slice of the search and
// answers with one line of tools/solve/SolveMessages.h.
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/host/Assets.h"
#include "tools/solve/SlicedSolve.h"
#include "tools/solve/SolveMessages.h"

namespace {

// Short enough that a Cancel waits little, long enough that the messages cost nothing.
constexpr double kSliceSeconds = 0.1;

std::unique_ptr<tools::SlicedSolve> search;

void Answer(const std::string& line) {
  emscripten_worker_respond(const_cast<char*>(line.data()), static_cast<int>(line.size()));
}

void Slice() {
  if (!search) return Answer(tools::ErrorLine("the search was not started"));
  Answer(search->Step(kSliceSeconds));
}

}  // namespace

extern "C" {

// The request (SolveMessages' RequestText); answers with the first slice.
EMSCRIPTEN_KEEPALIVE void skirmish_solve_start(char* data, int size) {
  host::Assets::SetRoot("/assets");
  std::string error;
  auto request =
      tools::ReadRequestText(std::string(data ? data : "", data ? static_cast<size_t>(size) : 0), error);
  if (!request) return Answer(tools::ErrorLine(error));
  search = std::make_unique<tools::SlicedSolve>(*request);
  Slice();
}

EMSCRIPTEN_KEEPALIVE void skirmish_solve_step(char*, int) {
  Slice();
}

// Stops at the next battle: the answer is what was found so far.
EMSCRIPTEN_KEEPALIVE void skirmish_solve_cancel(char*, int) {
  if (search) search->Cancel();
  Slice();
}

}  // extern "C"
