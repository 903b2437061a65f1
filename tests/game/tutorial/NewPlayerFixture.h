// The shipped game from a fresh preference store, with a player who only ever taps where the
// tutorial's hand points, inside the lit hole.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/config/GameData.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/host/Layers.h"
#include "platform/widgets/HoleMask.h"
#include "support/ShippedGame.h"

namespace tutorialtest {

class NewPlayerTest : public testsupport::ShippedGameTest {
 protected:
  const game::TutorialConfig& Script() const { return *game::ConfigsManager::tutorial; }
  int StepCount() const { return static_cast<int>(Script().steps.size()); }
  // The runner while it runs; nullptr once it has switched itself off.
  game::TutorialManager* Runner() const {
    game::TutorialManager* r = game::TutorialManager::instance.Get();
    return r && r->Object().ActiveInHierarchy() ? r : nullptr;
  }
  int Position() const { return game::GameData::Instance->tutorial; }
  widgets::HoleMask& Overlay() const {
    return *Runner()->Object().FindChild("Overlay")->GetComponent<widgets::HoleMask>();
  }

  // The lit hole in screen pixels (from the bottom left).
  widgets::WorldRect HoleOnScreen() const {
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    widgets::WorldRect hole = Overlay().PaddedHole();
    return {cam->WorldToScreen(hole.min), cam->WorldToScreen(hole.max)};
  }

  // A widget is tapped where it is drawn (TapObject) once that point is seen to lie inside the
  // hole; a column of the battlefield, which has no widget, at the hole's centre. (The hole is
  // placed on the hand's target whether or not the dark layer shows.)
  void TapWhereTheHandPoints(const game::TutorialStepConfig& s) {
    SCOPED_TRACE(s.id);
    if (s.tapToGo && !s.hand) {
      // A caption to read: once it has shown a moment, a tap on it goes on.
      driver->RunFor(game::TutorialManager::TAP_AFTER);
      ASSERT_TRUE(testsupport::TapObject(*driver, "Tutorial/Caption")) << "no caption to tap";
      return;
    }
    ASSERT_TRUE(Runner() && Runner()->handTarget) << "the hand has no target";
    widgets::WorldRect hole = HoleOnScreen();
    host::SceneObject& target = *Runner()->handTarget;
    if (target.Layer() == host::Layers::UI) {
      auto at = testsupport::ScreenPointOf(*rt, target);
      ASSERT_TRUE(at);
      ASSERT_TRUE(hole.Contains({at->x, at->y, 0})) << "the widget is drawn outside the hole";
      ASSERT_TRUE(testsupport::TapObject(*driver, s.hand->target));
    } else {
      host::Vec3 c = hole.Center();
      driver->Tap({c.x, c.y});
    }
  }

  // Whether the player must tap for this step: the hand points and no timer runs, or a caption
  // waits for the tap.
  static bool WaitsForATap(const game::TutorialStepConfig& s) {
    return (s.hand && s.duration <= 0) || s.tapToGo;
  }

  // Plays on, a tap where the hand points whenever the step waits for one and `tap` agrees,
  // until the tutorial reaches position `until` (its end by default). False when a step does not
  // finish within two minutes of game time.
  template <class TapWhen>
  bool Play(TapWhen tap, int until = -1) {
    if (until < 0) until = StepCount();
    for (int guard = 0; guard < 100 && Position() < until; ++guard) {
      const int at = Position();
      const game::TutorialStepConfig& s = Script().steps[static_cast<size_t>(at)];
      driver->RunFor(0.3);  // tweens and the camera focus settle
      if (Position() != at) continue;
      if (WaitsForATap(s) && tap(s)) {
        TapWhereTheHandPoints(s);
        if (::testing::Test::HasFatalFailure()) return false;
      }
      if (!driver->RunUntil([&] { return Position() != at; }, 120)) {
        ADD_FAILURE() << "step " << at << " \"" << s.id << "\" did not finish";
        return false;
      }
    }
    return Position() == until;
  }
  bool Play() {
    return Play([](const game::TutorialStepConfig&) { return true; });
  }
  // Plays up to the step called `id` and lets it settle.
  bool PlayUntil(const std::string& id) {
    int at = Script().GetIndex(id);
    if (at < 0 || !Play([](const game::TutorialStepConfig&) { return true; }, at)) return false;
    driver->RunFor(0.4);
    return Position() == at;
  }
};

}  // namespace tutorialtest
