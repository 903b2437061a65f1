// The page's side: the day's level made by the page's worker (skirmish-solve.js, which has a host
// runtime of its own), so the page goes on drawing its loading popup meanwhile. One call, one
// answer: "L" and the level, or "E" and why there is none.
#include <emscripten.h>

#include <string>

#include "tools/generate/DailyLevel.h"

namespace tools::generate {
namespace {

constexpr const char* kWorkerScript = "skirmish-solve.js";
// A worker that failed to load answers nothing: after this long the job gives up on it.
constexpr double kGiveUpMs = 120000;

class WorkerDailyJob final : public game::DailyLevelJob {
 public:
  explicit WorkerDailyJob(const game::DailyRequest& request) {
    started_ = emscripten_get_now();
    worker_ = emscripten_create_worker(kWorkerScript);
    std::string day = request.day;
    emscripten_call_worker(worker_, "skirmish_daily_make", day.data(), static_cast<int>(day.size()),
                           &WorkerDailyJob::Answered, this);
  }
  ~WorkerDailyJob() override { emscripten_destroy_worker(worker_); }

  bool Done() const override {
    if (!done_ && emscripten_get_now() - started_ > kGiveUpMs) {
      error_ = "the page's worker did not answer";
      done_ = true;
    }
    return done_;
  }
  std::string Text() const override { return text_; }
  std::string Error() const override { return error_; }

 private:
  static void Answered(char* data, int size, void* arg) {
    auto* job = static_cast<WorkerDailyJob*>(arg);
    const std::string answer(data ? data : "", data ? static_cast<size_t>(size) : 0);
    if (answer.size() > 1 && answer[0] == 'L')
      job->text_ = answer.substr(1);
    else
      job->error_ = answer.empty() ? "the worker gave no answer" : answer.substr(1);
    job->done_ = true;
  }

  worker_handle worker_ = 0;
  double started_ = 0;  // ms of the page's clock
  mutable bool done_ = false;
  std::string text_;
  mutable std::string error_;
};

}  // namespace

std::unique_ptr<game::DailyLevelJob> StartDailyJob(const game::DailyRequest& request, std::string) {
  return std::make_unique<WorkerDailyJob>(request);
}

}  // namespace tools::generate
