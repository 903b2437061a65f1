// A behaviour's enabled flag and its staged routines.
#include "platform/host/Behaviour.h"

#include "platform/host/Runtime.h"
#include "platform/host/SceneObject.h"

namespace host {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before it is attached, only the flag changes and the runtime hears nothing.
  if (Attached()) GetRuntime().BehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && Object().ActiveInHierarchy();
}

void Behaviour::Sleep() {
  GetRuntime().Sleep(*this);
}

void Behaviour::Wake() {
  if (asleep_) GetRuntime().Wake(*this);
}

void Behaviour::WakeOnMove(SceneObject& object) {
  object.AddMoveWatcher(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // The life token ties the routine to this behaviour's object, while `this` is the owner that
  // StopAllRoutines later matches, so stopping one behaviour's routines leaves those of its
  // siblings running.
  return GetRuntime().Routines().Start(std::move(routine), LifeToken(), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  GetRuntime().Routines().Stop(handle.State());
}

void Behaviour::StopAllRoutines() {
  GetRuntime().Routines().StopOwnedBy(this);
}

}  // namespace host
