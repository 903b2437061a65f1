// The battle's sounds: a unit set down, the start horn, every blow by its weapon, a fall. They
// are asked of the host's audio by resource path; the front end plays them (or nothing when the
// player turned sound off). A cue heard again within `minGap` seconds of real time is dropped,
// so fifty archers loosing at once at 4× do not stack into noise.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"

namespace game {

class Unit;

class BattleSounds : public host::Behaviour {
 public:
  std::string placeSound = "Sounds/place";
  std::string startSound = "Sounds/start";
  std::vector<std::string> hitSounds{"Sounds/hit_sword", "Sounds/hit_arrow", "Sounds/hit_gun"};  // by weapon
  std::string deathSound = "Sounds/death";
  double minGap = 0.06;

  BattleSounds() = default;
  BattleSounds(const BattleSounds& other)
      : Behaviour(other),
        placeSound(other.placeSound),
        startSound(other.startSound),
        hitSounds(other.hitSounds),
        deathSound(other.deathSound),
        minGap(other.minGap) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<BattleSounds>(*this); }

  template <class V>
  void describe(V& v) {
    v("placeSound", placeSound);
    v("startSound", startSound);
    v("hitSounds", hitSounds);
    v("deathSound", deathSound);
    v("minGap", minGap);
  }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Cue(const std::string& path);

  host::Subscription<Unit*> spawned_, despawned_;
  host::Subscription<> started_;
  host::Subscription<Unit*, Unit*, int> hit_;
  struct Heard {
    std::string path;
    double at = 0;
  };
  std::array<Heard, 8> heard_{};  // the last few cues, for the gap
};

}  // namespace game
