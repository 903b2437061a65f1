/*
 * Shows a running SolveJob and delivers its result once. Watch takes the job and OnTick polls it;
 * when it is done the popup closes and the callback runs. Cancel only asks the job to stop, so the
 * popup stays until the job reports done.
 */
#include "tools/editor/PopupProgress.h"

#include <fmt/core.h>

#include <cmath>

#include "game/ui/PopupArgReader.h"

namespace game {

void PopupProgress::OnCreated() {
  OnMessage("OnCancelBtnClick", [this] { OnCancelBtnClick(); });
}

void PopupProgress::OnCreate(const PopupArgs& args) {
  PopupArgReader read(CLASS_NAME, args, {"title: text"}, 0);
  if (const std::string* title = read.Get<std::string>(0))
    if (widgets::Label* label = titleLbl.Get(Object())) {
      // The label is given either a key or a text, so setting one clears the other.
      label->key.clear();
      label->SetText(*title);
    }
  Show(0);
}

void PopupProgress::Watch(std::unique_ptr<SolveJob> job, std::function<void(const SolveResult&)> onFinished) {
  job_ = std::move(job);
  onFinished_ = std::move(onFinished);
  Show(job_ ? job_->Progress() : 0);
}

void PopupProgress::OnCancelBtnClick() {
  if (destroyed || !job_) return;
  job_->Cancel();
  if (widgets::Button* cancel = cancelBtn.Get(Object())) cancel->SetIsEnabled(false);
  if (widgets::Label* title = titleLbl.Get(Object()); title && !cancellingKey.empty()) {
    title->text.clear();
    title->key = cancellingKey;
  }
}

void PopupProgress::OnTick() {
  if (destroyed || !job_) return;
  Show(job_->Progress());
  if (!job_->Done()) return;
  SolveResult result = job_->Result();
  // Taken out of the popup before Dismiss, so the callback and the result are locals when it runs
  // last.
  auto finished = std::move(onFinished_);
  Dismiss();
  if (finished) finished(result);
}

void PopupProgress::Show(double share) {
  if (widgets::ProgressBar* b = bar.Get(Object())) b->SetValue(static_cast<float>(share));
  // Rounded down: the bar never reads 100% before the search is over.
  if (widgets::Label* percent = percentLbl.Get(Object()))
    percent->SetText(fmt::format("{}%", static_cast<int>(std::floor(share * 100))));
}

}  // namespace game
