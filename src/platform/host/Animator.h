// Animation parameters of a model: triggers, flags and integers by name. The game sets them;
// the front end poses the model from them; tests read them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/host/Behaviour.h"

namespace host {

class Animator : public Behaviour {
 public:
  std::string controller;  // which set of motions the front end plays ("Character", "Horse")

  Animator() = default;
  // A copy stands in the same pose (flags and integers) but has seen no trigger: a trigger is
  // an event of the original's past.
  Animator(const Animator& other)
      : Behaviour(other), controller(other.controller), bools_(other.bools_), ints_(other.ints_) {}
  std::unique_ptr<Component> Copy() const override { return std::make_unique<Animator>(*this); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  void SetInteger(std::string_view name, int value) { ints_[std::string(name)] = value; }

  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  // A trigger stays set until consumed or reset; drawing reads LastTriggerTime instead, so
  // headless and windowed runs see the same parameters.
  bool IsTriggerSet(std::string_view name) const;
  bool ConsumeTrigger(std::string_view name);
  // How many times the trigger was set, and the game time of the last time (-1: never).
  int TriggerCount(std::string_view name) const;
  double LastTriggerTime(std::string_view name) const;

 private:
  struct TriggerState {
    bool set = false;
    int count = 0;
    double lastTime = -1;
  };
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, TriggerState, std::less<>> triggers_;
};

}  // namespace host
