// The caption over the unit bar that introduces the unit types a level offers the player for
// the first time: their names, what each is for, and how to read its card. It goes when the
// player taps it or an icon, and with the placement part; the tutorial's own captions introduce
// the first level's types, so it waits while the tutorial runs.
#pragma once

#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class UnitIntro : public host::Behaviour {
 public:
  static constexpr size_t MAX_DESCRIBED = 2;  // types told of in a line each; more: names only
  static constexpr size_t MAX_IN_TITLE = 4;   // names the title holds readably; more: a count

  widgets::Link<widgets::Label> titleLbl;  // "unit_intro" with {0} = the new types' names
  widgets::Link<widgets::Label> textLbl;   // what each is for, then "unit_intro_hint"

  // Shows the caption for `types` (type names), or hides it for none.
  void Show(const std::vector<std::string>& types);
  void Hide() { Object().SetActive(false); }
  bool Shown() const { return Object().ActiveSelf(); }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UnitIntro>(*this); }

  template <class V>
  void describe(V& v) {
    v("titleLbl", titleLbl);
    v("textLbl", textLbl);
  }

 protected:
  void OnCreated() override;
};

}  // namespace game
