// A question with two answers and Cancel ("Save the changes before closing?" Save / Don't save /
// Cancel). Each answer closes the popup, then does what its caller gave it; Cancel only closes.
#pragma once

#include <functional>
#include <string>

#include "game/ui/PopupBase.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class PopupQuestion : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = "PopupQuestion";

  widgets::Link<widgets::Label> questionLbl;

  // Arguments, optional: position 0, the question's text in place of the template's.
  void OnCreate(const PopupArgs& args) override;
  void SetAnswers(std::function<void()> first, std::function<void()> second);
  void OnFirstBtnClick() { Answer(first_); }
  void OnSecondBtnClick() { Answer(second_); }
  void OnCancelBtnClick() { Answer(nullptr); }

  PopupQuestion() = default;
  PopupQuestion(const PopupQuestion& other) : PopupBase(other), questionLbl(other.questionLbl) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupQuestion>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("questionLbl", questionLbl);
  }

 protected:
  void OnCreated() override;

 private:
  void Answer(const std::function<void()>& then);

  std::function<void()> first_, second_;
};

}  // namespace game
