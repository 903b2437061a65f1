#include "game/hud/SaveWarning.h"

#include "platform/host/PreferenceStore.h"
#include "platform/host/Runtime.h"

namespace game {

void SaveWarning::OnFirstFrame() {
  if (host::SceneObject* o = note.Get(Object())) o->SetActive(false);
}

void SaveWarning::OnTick() {
  if (done_) return;
  host::SceneObject* o = note.Get(Object());
  if (shownFor_ < 0) {
    if (GetRuntime().Prefs().CannotSave().empty()) return;
    shownFor_ = 0;
    if (o) o->SetActive(true);
    return;
  }
  // Real time: a battle at 4× must not cut the note short.
  shownFor_ += GetRuntime().GetTime().unscaledDeltaTime;
  if (shownFor_ < seconds) return;
  if (o) o->SetActive(false);
  done_ = true;
}

}  // namespace game
