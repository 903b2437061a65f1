// A question with two answers and Cancel ("Save the changes before closing?" Save / Don't save /
// Cancel). Each answer closes the popup, then does what its caller gave it; Cancel closes, and
// does what it was given, if anything.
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
  widgets::Link<widgets::Label> firstLbl;  // the answers' labels, which a caller may rename
  widgets::Link<widgets::Label> secondLbl;

  // Arguments, all optional: position 0, the question's text in place of the template's; 1 and
  // 2, the localisation keys of the first and second answers' labels.
  void OnCreate(const PopupArgs& args) override;
  void SetAnswers(std::function<void()> first, std::function<void()> second);
  // What Cancel does besides closing; nothing by default.
  void SetCancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }
  void OnFirstBtnClick() { Answer(first_); }
  void OnSecondBtnClick() { Answer(second_); }
  void OnCancelBtnClick() { Answer(cancel_); }

  PopupQuestion() = default;
  PopupQuestion(const PopupQuestion& other)
      : PopupBase(other),
        questionLbl(other.questionLbl),
        firstLbl(other.firstLbl),
        secondLbl(other.secondLbl) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupQuestion>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("questionLbl", questionLbl);
    v("firstLbl", firstLbl);
    v("secondLbl", secondLbl);
  }

 protected:
  void OnCreated() override;

 private:
  void Answer(const std::function<void()>& then);

  std::function<void()> first_, second_, cancel_;
};

}  // namespace game
