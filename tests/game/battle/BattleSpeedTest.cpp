/*
 * Checks that a battle speed picked by key drives the game's time scale, is saved in the
 * preferences and is taken up again by a new runtime. Start adds the component and runs one frame,
 * in which the saved value is applied; Restart stands for the next launch.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleSpeed.h"
#include "platform/host/PreferenceStore.h"
#include "support/HostFixture.h"

namespace {

using testsupport::HostTest;

class BattleSpeedTest : public HostTest {
 protected:
  void Start() {
    rt->CreateObject("BattleSpeed")->AddComponent<game::BattleSpeed>();
    driver->Step();
  }
};

TEST_F(BattleSpeedTest, KeysChooseTheSpeedAndItOutlivesTheRun) {
  struct Case {
    host::Key key;
    float factor;
  };
  // The 1 comes last, so it has to replace a saved 4 instead of passing as the default.
  for (Case c : {Case{host::Key::Digit2, 2}, Case{host::Key::Digit3, 4}, Case{host::Key::Digit1, 1}}) {
    SCOPED_TRACE(c.factor);
    Start();
    driver->PressKey(c.key);
    driver->Step();
    EXPECT_EQ(rt->GetTime().timeScale, c.factor);
    const double before = rt->GetTime().time;
    driver->Step();
    EXPECT_NEAR(rt->GetTime().time - before, c.factor * driver->Dt(), 1e-6);

    Restart(Options());
    Start();
    EXPECT_EQ(rt->GetTime().timeScale, c.factor);
    Restart(Options());
  }
}

TEST_F(BattleSpeedTest, ASavedValueThatIsNoSpeedPlaysAtOne) {
  for (const char* saved : {"3", "nan", "-2", "", "2x", "1e9"}) {
    SCOPED_TRACE(saved);
    rt->Prefs().SetString(game::BattleSpeed::PREF_KEY, saved);
    // Starts away from 1, so the check fails unless the component itself sets the scale.
    rt->SetTimeScale(0.5f);
    Start();
    EXPECT_EQ(rt->GetTime().timeScale, 1);
    Restart(Options());
  }
}

// Choose is tried here without the component: 3 is a number but not an offered factor, so both the
// running scale and the saved value must be 1.
TEST_F(BattleSpeedTest, ChoosingAnUnknownFactorPlaysAtOne) {
  game::BattleSpeed::Choose(*rt, 3);
  EXPECT_EQ(rt->GetTime().timeScale, 1);
  EXPECT_EQ(game::BattleSpeed::Saved(rt->Prefs()), 1);
}

}  // namespace
