// A popup over a search that runs beside the game (the editor's "Solve"): a bar and a percentage
// read from the job every frame, a title, and Cancel. The popup owns the job, so closing it or
// leaving the scene stops the search.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ui/PopupBase.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/ProgressBar.h"
#include "tools/solve/SolveJob.h"

namespace game {

class PopupProgress : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = "PopupProgress";

  widgets::Link<widgets::ProgressBar> bar;
  widgets::Link<widgets::Label> titleLbl;
  widgets::Link<widgets::Label> percentLbl;
  widgets::Link<widgets::Button> cancelBtn;
  std::string cancellingKey;  // the title while a cancelled search finishes its battles

  // Arguments, optional: position 0, a title text in place of the template's.
  void OnCreate(const PopupArgs& args) override;
  // Shows `job` until it is done, then closes and hands its result to `onFinished` (a cancelled
  // search too: it still says what it found).
  void Watch(std::unique_ptr<SolveJob> job, std::function<void(const SolveResult&)> onFinished);
  void OnCancelBtnClick();
  const SolveJob* Job() const { return job_.get(); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("bar", bar);
    v("titleLbl", titleLbl);
    v("percentLbl", percentLbl);
    v("cancelBtn", cancelBtn);
    v("cancellingKey", cancellingKey);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;

 private:
  void Show(double share);

  // Shared so a copy of the popup object refers to the one search rather than dropping it.
  std::shared_ptr<SolveJob> job_;
  std::function<void(const SolveResult&)> onFinished_;
};

}  // namespace game
