// Tweens: sampling, playing both ways, callbacks, the Begin helpers.
#include <gtest/gtest.h>

#include "platform/host/Runtime.h"
#include "platform/host/Tween.h"
#include "support/HostFixture.h"

namespace {

using host::Ease;
using host::TweenPosition;
using host::Vec3;

// Drives tweens directly through Sample or over time through driver steps, and checks the value
// that reaches the object. Each expected number follows from the two end values, the duration, the
// frame length and the count of steps. The Begin helpers are given only the end value and take the
// start from what the target has now.
class TweenTest : public testsupport::HostTest {};

TEST_F(TweenTest, SamplingClampsAndEases) {
  auto obj = rt->CreateObject("o");
  auto& tw = obj->AddComponent<TweenPosition>();
  tw.from = {0, 0, 0};
  tw.to = {10, 0, 0};
  struct Case {
    Ease ease;
    float factor, x;
  };
  // From 0 to 10, EaseIn at 0.5 gives 0.5 * 0.5 = 0.25, so 2.5; EaseOut mirrors it to 0.75, and
  // EaseInOut at 0.25 gives 2 * 0.0625 = 0.125, so 1.25. Linear factors outside 0 to 1 stop at the
  // ends.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 2.5f}, {Ease::Linear, -1, 0},       {Ease::Linear, 2, 10},
      {Ease::EaseIn, 0.5f, 2.5f},  {Ease::EaseOut, 0.5f, 7.5f}, {Ease::EaseInOut, 0.25f, 1.25f},
  };
  for (const Case& c : cases) {
    tw.ease = c.ease;
    tw.Sample(c.factor);
    EXPECT_NEAR(obj->LocalPosition().x, c.x, 1e-5) << static_cast<int>(c.ease) << " at " << c.factor;
  }
  EXPECT_FALSE(tw.Running());  // sampling does not start it
}

TEST_F(TweenTest, PlaysForwardAndBackWithCallbacks) {
  driver->SetDt(0.1f);
  auto obj = rt->CreateObject("o");
  auto& tw = obj->AddComponent<TweenPosition>();
  tw.from = {0, 0, 0};
  tw.to = {0, 4, 0};
  tw.duration = 0.4f;
  tw.worldSpace = true;
  int finished = 0;
  tw.AddOnFinished([&] { ++finished; });
  tw.PlayForward();
  EXPECT_TRUE(tw.Running());
  driver->StepFrames(2);  // its first frame and first tick share a step
  EXPECT_NEAR(obj->Position().y, 2, 1e-4);
  driver->StepFrames(2);
  EXPECT_NEAR(obj->Position().y, 4, 1e-4);
  EXPECT_FALSE(tw.Running());
  EXPECT_EQ(finished, 1);

  tw.PlayReverse();
  driver->StepFrames(4);
  EXPECT_NEAR(obj->Position().y, 0, 1e-4);
  EXPECT_EQ(finished, 2);

  tw.ResetToBeginning();  // direction is reverse: the beginning is the end point
  EXPECT_NEAR(obj->Position().y, 4, 1e-4);
  tw.ClearOnFinished();
  tw.PlayReverse();
  // One step more than the four it needs, so a callback that was still attached would have run.
  driver->StepFrames(5);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, AlphaAndCameraSize) {
  struct Panel : host::Behaviour, host::AlphaTarget {
    float alpha = 0.2f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
  };
  driver->SetDt(0.05f);
  auto popup = rt->CreateObject("popup");
  auto& panel = popup->AddComponent<Panel>();
  auto& fade = host::TweenAlpha::Begin(*popup, 0.1f, 1);
  EXPECT_FLOAT_EQ(fade.from, 0.2f);
  // The fade of 0.1 s takes two steps of 0.05 s; the third is spare.
  driver->StepFrames(3);
  EXPECT_FLOAT_EQ(panel.alpha, 1);

  auto camObj = rt->CreateObject("cam");
  auto& cam = camObj->AddComponent<host::Camera>();
  cam.orthographicSize = 10;
  host::TweenOrthoSize::Begin(*camObj, 0.2f, 6);
  // The 0.2 s take four steps, so after two the size is halfway from 10 to 6.
  driver->StepFrames(2);
  EXPECT_NEAR(cam.orthographicSize, 8, 1e-4);
  driver->StepFrames(2);
  EXPECT_NEAR(cam.orthographicSize, 6, 1e-4);
}

}  // namespace
