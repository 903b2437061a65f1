// Animation parameters of a model: triggers, flags and integers by name. The game sets them;
// the front end poses the model from them; tests read them.
//
// Names are interned once into an AnimatorParam (a small dense id shared by every animator), so
// code that sets parameters every frame holds the ids and never compares strings. The string
// forms stay for tests and tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Behaviour.h"

namespace host {

// An interned parameter name. Interning happens on the main thread, as everything in the host.
struct AnimatorParam {
  int id = -1;
  explicit AnimatorParam(std::string_view name);
  constexpr bool operator==(const AnimatorParam&) const = default;
  // The id of a name already interned, or none (-1): reads of unknown names intern nothing.
  static AnimatorParam Find(std::string_view name);

 private:
  constexpr AnimatorParam() = default;
};

class Animator : public Behaviour {
 public:
  std::string controller;  // which set of motions the front end plays ("Character", "Horse")

  using KindClass = Animator;
  static constexpr std::uint32_t kKind = kinds::Animator;
  Animator() { kinds_ |= kKind; }
  // A copy stands in the same pose (flags and integers) but has seen no trigger: a trigger is
  // an event of the original's past.
  Animator(const Animator& other);
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Animator>(*this); }

  void SetTrigger(AnimatorParam p);
  void ResetTrigger(AnimatorParam p);
  void SetBool(AnimatorParam p, bool value) { At(p).flag = value; }
  void SetInteger(AnimatorParam p, int value) { At(p).integer = value; }
  bool GetBool(AnimatorParam p) const { return Get(p).flag; }
  int GetInteger(AnimatorParam p) const { return Get(p).integer; }
  // A trigger stays set until consumed or reset; drawing reads LastTriggerTime instead, so
  // headless and windowed runs see the same parameters.
  bool IsTriggerSet(AnimatorParam p) const { return Get(p).triggerSet; }
  bool ConsumeTrigger(AnimatorParam p);
  // How many times the trigger was set, and the game time of the last time (-1: never).
  int TriggerCount(AnimatorParam p) const { return Get(p).triggerCount; }
  double LastTriggerTime(AnimatorParam p) const { return Get(p).lastTriggerTime; }

  void SetTrigger(std::string_view name) { SetTrigger(AnimatorParam(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorParam::Find(name)); }
  void SetBool(std::string_view name, bool value) { SetBool(AnimatorParam(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(AnimatorParam(name), value); }
  bool GetBool(std::string_view name) const { return GetBool(AnimatorParam::Find(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(AnimatorParam::Find(name)); }
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(AnimatorParam::Find(name)); }
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(AnimatorParam::Find(name)); }
  int TriggerCount(std::string_view name) const { return TriggerCount(AnimatorParam::Find(name)); }
  double LastTriggerTime(std::string_view name) const { return LastTriggerTime(AnimatorParam::Find(name)); }

 private:
  // One slot per interned name; a name never set reads as false, 0 and "never triggered".
  struct Slot {
    bool flag = false;
    bool triggerSet = false;
    int integer = 0;
    int triggerCount = 0;
    double lastTriggerTime = -1;
  };
  Slot& At(AnimatorParam p);
  const Slot& Get(AnimatorParam p) const {
    static const Slot none;
    return p.id >= 0 && static_cast<size_t>(p.id) < slots_.size() ? slots_[static_cast<size_t>(p.id)] : none;
  }
  std::vector<Slot> slots_;
};

}  // namespace host
