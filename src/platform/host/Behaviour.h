// A behaviour is a component with the host's callbacks and staged routines.
//
// Callback order: OnCreated then OnEnabled when its object is created active (or first becomes
// active); OnFirstFrame once, at the start of the first frame in which it is active and enabled,
// before its first OnTick; OnTick each frame while active and enabled; OnDisabled/OnEnabled on
// deactivation/activation; OnDisabled then OnDestroyed when destroyed. OnPaused and OnQuitting
// reach every created behaviour.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/host/Component.h"
#include "platform/host/Routine.h"

namespace host {

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), ticks_(other.ticks_) {
    isBehaviour_ = true;
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs `routine` at once up to its first wait; it then belongs to this behaviour and stops
  // when this behaviour's object is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Behaviours that also run while a level is authored (the map, the units) say so.
  virtual bool RunsWhileAuthoring() const { return false; }

  // A sleeping behaviour is out of the tick list until Wake: its OnTick would change nothing
  // until an event that concerns it, and that event wakes it. Woken in the tick phase, it still
  // ticks in this frame when its place in hierarchy order is yet to come, as it would have.
  void Wake();
  bool Asleep() const { return asleep_; }
  // Wakes this behaviour the next time the world transform of `object` changes; once.
  void WakeOnMove(SceneObject& object);

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnTick() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnPaused(bool /*paused*/) {}
  virtual void OnQuitting() {}
  // Asked when the player closes the window (Runtime::AskToQuit): false holds it open, and the
  // behaviour then asks the player itself and calls Runtime::Quit if they still want to go.
  virtual bool MayQuit() { return true; }
  // True when OnTick, run now (this frame's time, deltaTime and input), would change nothing.
  // A headless run skips the phases of a frame in which every tick waits and nothing else is
  // due (Runtime::SetSkipWaitingFrames); answer false when unsure. The answer may change when
  // something runs (a tick, a routine, input, the caller), not with the clock alone: after a
  // skipped frame Runtime::StepUntouched does not ask again.
  virtual bool TickWaits() const { return false; }
  // Leaves the tick list until Wake (see Wake). Whoever calls it must make sure every event
  // that could make OnTick do something wakes it. Does nothing when the runtime keeps every
  // behaviour awake (Runtime::SetSleeping).
  void Sleep();

 private:
  friend class Runtime;
  friend class SceneObject;
  bool enabled_ = true;
  bool created_ = false;
  bool firstFrameDone_ = false;
  bool enabledCalled_ = false;  // OnEnabled ran last (not OnDisabled)
  // Whether its class overrides OnTick, found when it is added (see OverridesTick); a kind added
  // some other way ticks, as the safe guess.
  bool ticks_ = true;
  bool inTickList_ = false;        // in the runtime's tick list
  bool inFirstFrameList_ = false;  // in the runtime's list of first frames to run
  bool asleep_ = false;            // out of the tick list by Sleep, until Wake or OnDisabled
  std::uint64_t sleptInPass_ = 0;  // the runtime's tick pass in which it went to sleep
  std::uint64_t creation_ = 0;     // the runtime's count of creations when it was created
};

// True when T, or a class between it and Behaviour, declares OnTick. The type of &D::OnTick names
// the class that declares the function; it is formed inside a class derived from T, where the
// protected member may be named.
template <class T>
struct OverridesTick : T {
  static constexpr bool value = !std::is_same_v<decltype(&OverridesTick::OnTick), void (Behaviour::*)()>;
};

}  // namespace host
