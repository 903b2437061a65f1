/*
 * Waits while CannotSave() is empty, shows the note while real seconds add up, then sets done_,
 * after which a later failure brings no second note.
 */
#include "game/hud/SaveWarning.h"

#include "platform/host/PreferenceStore.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Label.h"

namespace game {

void SaveWarning::OnFirstFrame() {
  if (host::SceneObject* o = note.Get(Object())) o->SetActive(false);
}

void SaveWarning::OnTick() {
  if (done_) return;
  host::SceneObject* o = note.Get(Object());
  const host::PreferenceStore& prefs = GetRuntime().Prefs();
  if (shownFor_ < 0) {
    if (prefs.CannotSave().empty()) return;
    shownFor_ = 0;
    // Counting has begun even with no note object, so Shown() is true and the run still ends in
    // done_.
    if (!o) return;
    if (auto* text = o->GetComponent<widgets::Label>(); text && prefs.Locked() && !lockedKey.empty())
      text->key = lockedKey;
    o->SetActive(true);
    return;
  }
  // Real time: a battle at 4× must not cut the note short.
  shownFor_ += GetRuntime().GetTime().unscaledDeltaTime;
  if (shownFor_ < seconds && !prefs.CannotSave().empty()) return;
  if (o) o->SetActive(false);
  done_ = true;
}

}  // namespace game
