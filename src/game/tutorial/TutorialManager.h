// The tutorial runner: plays the tutorial script one step at a time during the battles. For the
// current step it focuses the battle camera on the step's target, puts the pointing hand and the
// dark overlay's bright hole on the hand's target, shows the caption, checks every frame whether
// the step is finished and then advances the saved position (GameData::tutorial). Four blocking
// colliders frame the hole, so while the overlay shows only a touch inside the hole reaches the
// interface or the battlefield below; the camera's touch controller is off meanwhile.
//
// Its object stands on the interface layer and takes the interface root's scale, so the hole
// size, hand offset and blockers are in interface units. Built from the template "UI/Tutorial".
#pragma once

#include <string>
#include <vector>

#include "game/config/TutorialConfig.h"
#include "game/tutorial/TutorialView.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Collider.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"
#include "platform/widgets/HoleMask.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class HexColumn;

class TutorialManager : public host::Behaviour {
 public:
  static constexpr float AUTO_FINISH_INTERVAL = 0.15f;  // game seconds between automatic clicks
  static constexpr float MASK_SCALE = 0.2f;
  static constexpr int DEFAULT_HAND_ORDER = 1000;
  // A localisation table may carry a step's caption under this prefix and the step's id.
  static constexpr const char* CAPTION_KEY_PREFIX = "tutorial_";
  // The step's caption in the player's language, else as written.
  static std::string Caption(const TutorialStepConfig& step);

  static host::Ref<TutorialManager> instance;

  widgets::Link<host::SceneObject> handObj;
  widgets::Link<widgets::HoleMask> blackTexture;  // the dark overlay with its hole
  widgets::Link<host::SceneObject> mask;          // its scale follows the hole's size

 private:
  std::vector<host::Ref<host::BoxCollider>> boxes;  // top, bottom, left, right

 public:
  widgets::Link<host::SceneObject> center;
  host::Ref<host::SceneObject> target;
  host::Ref<host::SceneObject> handTarget;
  widgets::Link<widgets::Label> desc;

 private:
  bool inited = false;

 public:
  float duration = 0;  // game seconds spent in the current step
  int index = 0;
  int autoFinishIndex = 0;  // steps below it play themselves; 0: none

  // Where the caption may stand, best first: it takes the first that covers none of the fight,
  // the hole or the hand's target, else the one that covers least.
  std::vector<CaptionPlace> captionPlaces;
  widgets::Link<host::SceneObject> tapHint;  // under the caption of a step that waits for a tap
  // What a camera step keeps clear at the screen's edges while it keeps the fight in view.
  ViewMargins viewMargins;
  // A column the hand points at pulses between its tint and this colour, brighter by the gain.
  host::Color pulseColor = host::Color::White();
  float pulseGain = 1.5f;
  float pulsePeriod = 1.0f;                      // seconds, unscaled
  static constexpr float CAPTION_SETTLE = 0.3f;  // seconds a better place must stay better
  static constexpr float TAP_AFTER = 0.5f;       // seconds a tap-to-go caption shows at least

 private:
  double autoFinishCheckTime = 0;

 public:
  void SetTutorialIndex(int index);

  // The blocking colliders: top, bottom, left, right.
  const std::vector<host::Ref<host::BoxCollider>>& Boxes() const { return boxes; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<TutorialManager>(*this); }

  template <class V>
  void describe(V& v) {
    v("handObj", handObj);
    v("blackTexture", blackTexture);
    v("mask", mask);
    v("center", center);
    v("desc", desc);
    v("autoFinishIndex", autoFinishIndex);
    v("captionPlaces", captionPlaces);
    v("tapHint", tapHint);
    v("viewMargins", viewMargins);
    v("pulseColor", pulseColor);
    v("pulseGain", pulseGain);
    v("pulsePeriod", pulsePeriod);
  }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  static const TutorialConfig& Script();
  void UpdateTutorial(bool init);
  bool CheckTutorialFinish();
  void UpdateHandTarget(const TutorialStepConfig& stepConfig);
  host::Vec3 GetTargetPosition(const host::SceneObject* target) const;
  void SetColliderSize(host::Vec2 size);
  float GetFocusCamSize(const TutorialStepConfig& stepConfig) const;
  void HideAllPopup();
  bool IsAutoFinish() const;
  void UpdateAutoFinishCheckTime();
  void CheckAutoFinishClickAction();

  // Takes the interface root's scale and rotation, so local units are interface units.
  void FollowInterfaceScale();
  // Puts the overlay's bright hole where the blockers leave the touch-through hole.
  void PlaceHole(const TutorialStepConfig& stepConfig);
  // Focuses the battle camera on the step's target, the fight kept in view.
  void FocusOn(const host::SceneObject& target, const TutorialStepConfig& stepConfig);
  // Moves the caption to where it covers least of what the player is to watch.
  void PlaceCaption();
  // A column the hand points at pulses; the one of the step before goes back to its tint.
  void PulseColumn();
  void StopPulse();
  // A press and release while a tap-to-go caption has shown long enough.
  void WatchForTap(const TutorialStepConfig& stepConfig);
  // The interface camera, second of the active cameras; nullptr when there is none.
  const host::Camera* InterfaceCamera() const;
  // Finds an object by path; a path that finds nothing is logged once per step.
  host::SceneObject* FindLogged(const std::string& path);

  std::vector<std::string> missingLogged_;  // paths logged as missing in the current step
  int loggedStep_ = -1;
  std::string lastError_;     // the last failed check, logged once per step
  int captionLanguage_ = -1;  // the localisation generation the caption was set in
  size_t captionPlace_ = 0;
  double betterSince_ = -1;  // unscaled time since another place has covered less
  host::Ref<HexColumn> pulsing_;
  host::Color pulseBase_, pulseShown_;  // its tint, and what the pulse set last
  double stepShownAt_ = 0;              // unscaled time the step started
  bool pressSeen_ = false, tapped_ = false;
};

// Registers the tutorial's components for interface templates.
void RegisterTutorialTypes();

}  // namespace game
