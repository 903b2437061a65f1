// The root of every screen and popup: refreshes itself from game data on its first frame and
// each time it is enabled afterwards.
#pragma once

#include "platform/host/Behaviour.h"

namespace game {

class GameDataObject : public host::Behaviour {
 public:
  GameDataObject() = default;
  // A copy has not been refreshed yet: it does so on its own first frame.
  GameDataObject(const GameDataObject& other) : Behaviour(other) {}

 protected:
  bool isFirstTimeUpdateData = false;
  bool inited = false;

  // Overrides call it first.
  void OnFirstFrame() override;
  // Refreshes the object from game data; the base does nothing.
  virtual void SyncGameData() {}

  void OnEnabled() override;
};

}  // namespace game
