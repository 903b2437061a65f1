// A short note on the battle screen when the progress cannot be saved (a read-only or full data
// folder, another program's file): shown once, when the store first says so, for a few seconds.
// The log has the reason; the player needs only to know that what they reach will not be kept,
// or, while another program holds the file, that it waits to be saved (the note goes as soon as
// the store saves again).
#pragma once

#include <string>

#include "platform/host/Behaviour.h"
#include "platform/widgets/Link.h"

namespace game {

class SaveWarning : public host::Behaviour {
 public:
  widgets::Link<host::SceneObject> note;  // hidden until needed
  float seconds = 5;                      // how long it shows, in real seconds
  std::string lockedKey;                  // the note's text while the store is only locked

  bool Shown() const { return shownFor_ >= 0; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<SaveWarning>(*this); }

  template <class V>
  void describe(V& v) {
    v("note", note);
    v("seconds", seconds);
    v("lockedKey", lockedKey);
  }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  float shownFor_ = -1;  // < 0: not shown yet
  bool done_ = false;
};

}  // namespace game
