// Why Start is grey: a tap on it while it is disabled shows, for a few seconds beside it, what
// still blocks the battle (no unit placed yet, or coins left that buy another unit). Start opens
// only once the budget left buys nothing, and a new player cannot tell that from a grey button.
#pragma once

#include <string>

#include "platform/host/Behaviour.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class GameManager;

// The localised reason Start is disabled for `gm`; "" while Start is open.
std::string StartHintText(const GameManager& gm);

// On the battle screen; its Start button sends "OnStartBtnDisabledClick" on a tap while grey.
class StartHint : public host::Behaviour {
 public:
  widgets::Link<widgets::Label> note;  // hidden until a tap asks
  float seconds = 3;                   // how long it shows, in real seconds

  // Shows the reason for the current battle now (again from the start when already shown).
  void OnStartBtnDisabledClick();
  bool Shown() const;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<StartHint>(*this); }

  template <class V>
  void describe(V& v) {
    v("note", note);
    v("seconds", seconds);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  void Hide();
  float shownFor_ = -1;  // < 0: hidden
};

}  // namespace game
