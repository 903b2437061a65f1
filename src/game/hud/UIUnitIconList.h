// Marks the object that holds the unit icons; it has no behaviour of its own.
#pragma once

#include "platform/host/Behaviour.h"

namespace game {

class UIUnitIconList : public host::Behaviour {
 public:
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIUnitIconList>(*this); }
  template <class V>
  void describe(V&) {}
};

}  // namespace game
