#include "platform/host/Animator.h"

#include "platform/host/Runtime.h"

namespace host {

void Animator::SetTrigger(std::string_view name) {
  auto& t = triggers_[std::string(name)];
  t.set = true;
  ++t.count;
  t.lastTime = Runtime::Exists() ? Runtime::Current().GetTime().time : 0;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) it->second.set = false;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second.set;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end() || !it->second.set) return false;
  it->second.set = false;
  return true;
}

int Animator::TriggerCount(std::string_view name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second.count;
}

double Animator::LastTriggerTime(std::string_view name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? -1 : it->second.lastTime;
}

}  // namespace host
