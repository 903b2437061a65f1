/*
 * One table for the whole process turns names into dense ids, and each animator keeps a vector of
 * slots indexed by them. Setting a parameter grows the vector as needed; reading, resetting and
 * consuming only check the range.
 */
#include "platform/host/Animator.h"

#include <map>

#include "platform/host/Runtime.h"

namespace host {
namespace {

// Every name interned so far and its id, ids counting up from 0.
struct Names {
  std::map<std::string, int, std::less<>> ids;
};

Names& Table() {
  static Names names;
  return names;
}

}  // namespace

AnimatorParam::AnimatorParam(std::string_view name) {
  Names& t = Table();
  auto it = t.ids.find(name);
  if (it == t.ids.end()) {
    // The size is read before the insertion, so the first name gets 0 and the next 1.
    it = t.ids.emplace(std::string(name), static_cast<int>(t.ids.size())).first;
  }
  id = it->second;
}

AnimatorParam AnimatorParam::Find(std::string_view name) {
  const Names& t = Table();
  AnimatorParam p;
  if (auto it = t.ids.find(name); it != t.ids.end()) p.id = it->second;
  return p;
}

Animator::Animator(const Animator& other)
    : Behaviour(other), controller(other.controller), slots_(other.slots_) {
  for (Slot& s : slots_) {
    s.triggerSet = false;
    s.triggerCount = 0;
    s.lastTriggerTime = -1;
  }
}

Animator::Slot& Animator::At(AnimatorParam p) {
  static Slot scratch;  // a name never interned (Find's none): the write goes nowhere
  if (p.id < 0) return scratch = Slot{};
  const auto i = static_cast<size_t>(p.id);
  // Writing id 5 with two slots present grows the vector to six, the new ones at their defaults.
  // Growing can move the slots, so don't keep the returned reference past another At.
  if (i >= slots_.size()) slots_.resize(i + 1);
  return slots_[i];
}

void Animator::SetTrigger(AnimatorParam p) {
  Slot& t = At(p);
  t.triggerSet = true;
  ++t.triggerCount;
  t.lastTriggerTime = Runtime::Exists() ? Runtime::Current().GetTime().time : 0;
}

void Animator::ResetTrigger(AnimatorParam p) {
  if (p.id >= 0 && static_cast<size_t>(p.id) < slots_.size())
    slots_[static_cast<size_t>(p.id)].triggerSet = false;
}

bool Animator::ConsumeTrigger(AnimatorParam p) {
  if (!IsTriggerSet(p)) return false;
  // A set trigger proves the id is in range, so no further check is needed.
  slots_[static_cast<size_t>(p.id)].triggerSet = false;
  return true;
}

}  // namespace host
