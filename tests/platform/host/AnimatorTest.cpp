// Animator parameters: interned ids and names reach the same values; names never set read as
// nothing; a copy keeps the pose but none of the triggers.
#include <gtest/gtest.h>

#include "platform/host/Animator.h"
#include "support/HostFixture.h"

namespace {

using host::Animator;
using host::AnimatorParam;

class AnimatorTest : public testsupport::HostTest {};

TEST_F(AnimatorTest, IdsAndNamesReachTheSameParameters) {
  Animator& a = rt->CreateObject("Model")->AddComponent<Animator>();
  const AnimatorParam walk("walk"), gear("gear"), swing("swing");
  EXPECT_EQ(walk, AnimatorParam("walk"));
  EXPECT_NE(walk, gear);
  a.SetBool(walk, true);
  a.SetInteger("gear", 3);
  a.SetTrigger(swing);
  a.SetTrigger("swing");
  EXPECT_TRUE(a.GetBool("walk"));
  EXPECT_EQ(a.GetInteger(gear), 3);
  EXPECT_EQ(a.TriggerCount("swing"), 2);
  EXPECT_TRUE(a.ConsumeTrigger(swing));
  EXPECT_FALSE(a.IsTriggerSet("swing"));
  // One name may carry a flag, an integer and a trigger side by side.
  a.SetInteger(walk, 7);
  EXPECT_TRUE(a.GetBool(walk));
  EXPECT_EQ(a.GetInteger("walk"), 7);
}

TEST_F(AnimatorTest, NamesNeverSetReadAsNothingAndInternNothing) {
  Animator& a = rt->CreateObject("Model")->AddComponent<Animator>();
  EXPECT_FALSE(a.GetBool("never-named-flag"));
  EXPECT_EQ(a.GetInteger("never-named-flag"), 0);
  EXPECT_FALSE(a.ConsumeTrigger("never-named-flag"));
  EXPECT_EQ(a.LastTriggerTime("never-named-flag"), -1);
  a.ResetTrigger("never-named-flag");
  EXPECT_EQ(AnimatorParam::Find("never-named-flag").id, -1);
  // Known to another animator, unknown to this one.
  rt->CreateObject("Other")->AddComponent<Animator>().SetBool("named-elsewhere", true);
  EXPECT_FALSE(a.GetBool("named-elsewhere"));
}

TEST_F(AnimatorTest, ACopyKeepsThePoseButNoTrigger) {
  Animator& a = rt->CreateObject("Model")->AddComponent<Animator>();
  a.SetBool("moving", true);
  a.SetInteger("weapon", 2);
  driver->Step();
  a.SetTrigger("attack");
  Animator copy(a);
  EXPECT_TRUE(copy.GetBool("moving"));
  EXPECT_EQ(copy.GetInteger("weapon"), 2);
  EXPECT_FALSE(copy.IsTriggerSet("attack"));
  EXPECT_EQ(copy.TriggerCount("attack"), 0);
  EXPECT_EQ(copy.LastTriggerTime("attack"), -1);
  EXPECT_GT(a.LastTriggerTime("attack"), 0);
}

}  // namespace
