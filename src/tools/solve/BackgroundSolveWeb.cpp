// The editor's background search in the page. The page has one thread and its host runtime is
// the editor's, so the search runs in a Web Worker: a second small program (skirmish-solve.js,
// app/web/solver) with a host runtime of its own, the same battle runner and the same search.
// It plays in slices, one per message: each answer is a progress line or the final answer, and
// the page keeps two slices asked for at a time so the worker never waits on the page's frames.
// Cancel is one more message: the worker stops at the next battle and answers with what it found.
#include <emscripten.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/host/Log.h"
#include "platform/host/PageResources.h"
#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/SolveMessages.h"

namespace tools {
namespace {

constexpr const char* kWorkerScript = "skirmish-solve.js";
constexpr int kSlicesAsked = 2;

// clang-format off
// A worker that fails to load or dies says nothing through the worker calls: its error event is
// caught here and read back by polling. The worker list is the one emscripten_create_worker keeps.
EM_JS(void, skirmish_watch_worker, (int id), {
  var info = Browser.workers[id];
  if (!info) return;
  info.worker.addEventListener("error", function (e) {
    Module["skirmishWorkerErrors"] = Module["skirmishWorkerErrors"] || {};
    Module["skirmishWorkerErrors"][id] = (e && e.message) ? e.message : "the worker stopped";
    if (e && e.preventDefault) e.preventDefault();
  });
});
EM_JS(char*, skirmish_worker_error, (int id), {
  var errors = Module["skirmishWorkerErrors"];
  if (!errors || errors[id] === undefined) return 0;
  var text = String(errors[id]);
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

class WorkerSolve final : public game::SolveJob {
 public:
  explicit WorkerSolve(game::SolveRequest request) {
    // Saved in this browser beside the packaged files: the worker's copy of the resources has
    // only the packaged ones.
    for (auto& [path, text] : host::page::KeptResources()) request.texts.emplace(path, text);
    started_ = emscripten_get_now();
    worker_ = emscripten_create_worker(kWorkerScript);
    skirmish_watch_worker(worker_);
    Call("skirmish_solve_start", RequestText(request));
    for (int i = 1; i < kSlicesAsked; ++i) Call("skirmish_solve_step", "");
  }
  ~WorkerSolve() override {
    // No answer comes back to a job that is gone: the worker goes with it.
    emscripten_destroy_worker(worker_);
  }

  double Progress() const override { return done_ ? 1 : progress_; }
  bool Done() const override {
    CheckWorker();
    return done_;
  }
  void Cancel() override {
    if (done_ || cancelSent_) return;
    cancelSent_ = true;
    Call("skirmish_solve_cancel", "");
  }
  game::SolveResult Result() const override { return result_; }

 private:
  void Call(const char* function, const std::string& data) {
    emscripten_call_worker(worker_, function, const_cast<char*>(data.data()), static_cast<int>(data.size()),
                           &WorkerSolve::Answered, this);
  }

  static void Answered(char* data, int size, void* arg) {
    static_cast<WorkerSolve*>(arg)->Read(std::string(data ? data : "", data ? static_cast<size_t>(size) : 0));
  }

  void Read(const std::string& line) {
    if (done_) return;
    double share = 0;
    long battles = 0;
    if (ReadProgressLine(line, share, battles)) {
      progress_ = std::max(progress_, std::min(share, 1.0));
      if (!cancelSent_) Call("skirmish_solve_step", "");
      return;
    }
    game::SolveResult result;
    if (!ReadAnswerLine(line, result)) result.error = "the search's worker said what does not read: " + line;
    Finish(std::move(result));
  }

  void CheckWorker() const {
    if (done_) return;
    char* error = skirmish_worker_error(worker_);
    if (!error) return;
    game::SolveResult result;
    result.error = std::string("the search's worker stopped: ") + error;
    std::free(error);
    Finish(std::move(result));
  }

  // Done() notices a dead worker: what it sets is the job's state as polled.
  void Finish(game::SolveResult result) const {
    // The page has no terminal: the pace of the search goes to its console.
    const double seconds = (emscripten_get_now() - started_) / 1000;
    if (result.error.empty())
      host::Log::Info(fmt::format("solve: {} battles in {:.1f} s in the page's worker ({:.0f} a second){}",
                                  result.battles, seconds, seconds > 0 ? result.battles / seconds : 0.0,
                                  result.cancelled ? ", cancelled" : ""));
    result_ = std::move(result);
    progress_ = 1;
    done_ = true;
  }

  worker_handle worker_ = 0;
  double started_ = 0;  // ms of the page's clock
  mutable double progress_ = 0;
  mutable bool done_ = false;
  bool cancelSent_ = false;
  mutable game::SolveResult result_;
};

}  // namespace

std::unique_ptr<game::SolveJob> StartBackgroundSolve(const game::SolveRequest& request, std::string) {
  return std::make_unique<WorkerSolve>(request);
}

}  // namespace tools
