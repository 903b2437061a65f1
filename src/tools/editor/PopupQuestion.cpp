/*
 * Sends the three button messages down one path, Answer, which closes the popup and then runs the
 * callback kept for that button; the question and the answer labels come from optional arguments.
 */
#include "tools/editor/PopupQuestion.h"

#include "game/ui/PopupArgReader.h"

namespace game {

void PopupQuestion::OnCreated() {
  OnMessage("OnFirstBtnClick", [this] { OnFirstBtnClick(); });
  OnMessage("OnSecondBtnClick", [this] { OnSecondBtnClick(); });
  OnMessage("OnCancelBtnClick", [this] { OnCancelBtnClick(); });
}

void PopupQuestion::OnCreate(const PopupArgs& args) {
  PopupArgReader read(CLASS_NAME, args, {"question: text", "first answer: key", "second answer: key"}, 0);
  if (const std::string* question = read.Get<std::string>(0))
    if (widgets::Label* label = questionLbl.Get(Object())) {
      // The template's key goes first, so the label is left with the literal text and no
      // localisation key beside it.
      label->key.clear();
      label->SetText(*question);
    }
  const std::pair<size_t, widgets::Link<widgets::Label>*> answers[] = {{1, &firstLbl}, {2, &secondLbl}};
  for (auto [at, link] : answers)
    if (const std::string* key = read.Get<std::string>(at))
      if (widgets::Label* label = link->Get(Object())) label->key = *key;
}

void PopupQuestion::SetAnswers(std::function<void()> first, std::function<void()> second) {
  first_ = std::move(first);
  second_ = std::move(second);
}

void PopupQuestion::Answer(const std::function<void()>& then) {
  if (destroyed) return;  // a second tap while it fades out
  // `then` refers to a member of this popup; with a copy, the call below does not depend on what
  // Dismiss does to it.
  std::function<void()> run = then;
  Dismiss();
  if (run) run();
}

}  // namespace game
