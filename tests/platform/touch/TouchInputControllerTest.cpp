// The touch-input controller: drag versus tap, panning that keeps the ground under the finger,
// pinch and wheel zoom within the limits, the pan rectangle, the on/off switch and the
// drag-start report.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/Runtime.h"
#include "platform/touch/TouchInputController.h"
#include "support/HostFixture.h"

namespace {

using host::Vec2;
using host::Vec3;
using touch::TouchInputController;

struct DragStart {
  Vec3 world;
  bool longTap;
};

class TouchInputTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    driver->SetScreenSize(1280, 720);
    // The battlefield camera as a level places it: 52 degrees down, looking at the origin.
    auto camObj = rt->CreateObject("BattleCamera");
    camObj->SetRotation(host::Quat::Euler(52, 0, 0));
    camObj->SetPosition(Vec3{0, 0, 0} - camObj->Forward() * 40.0f);
    cam = &camObj->AddComponent<host::Camera>();
    cam->isMain = true;
    cam->orthographicSize = 5;
    auto obj = rt->CreateObject("TouchInput");
    tic = &obj->AddComponent<TouchInputController>();
    sub = host::Subscription<Vec3, bool>(tic->OnDragStart, [this](Vec3 w, bool longTap) {
      starts.push_back({w, longTap});
    });
    driver->Step();  // first frames
  }
  void TearDown() override {
    sub.Reset();
    HostTest::TearDown();
  }

  Vec3 Ground(Vec2 screen) const { return *TouchInputController::GroundPoint(*cam, screen); }
  Vec3 CamPos() const { return cam->Object().Position(); }
  Vec3 ViewCentre() const { return Ground({640, 360}); }
  static void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
  void Press(Vec2 p) {
    driver->PressPointer(p);
    driver->Step();
  }
  void Move(Vec2 p) {
    driver->MovePointer(p);
    driver->Step();
  }
  void Release(Vec2 p) {
    driver->ReleasePointer(p);
    driver->Step();
  }

  host::Camera* cam = nullptr;
  TouchInputController* tic = nullptr;
  std::vector<DragStart> starts;
  host::Subscription<Vec3, bool> sub;
};

TEST_F(TouchInputTest, TheGroundPointUnderThePressStaysUnderTheDraggingPointer) {
  const Vec2 press{600, 300};
  const Vec3 grabbed = Ground(press);
  Press(press);
  for (Vec2 p : {Vec2{630, 310}, Vec2{700, 400}, Vec2{500, 200}}) {
    Move(p);
    ExpectNear(Ground(p), grabbed);
  }
  EXPECT_TRUE(tic->Dragging());
  const Vec3 before = CamPos();
  Release({500, 200});
  EXPECT_FALSE(tic->Pressed());
  // The camera keeps its height and stays where the drag left it.
  EXPECT_NEAR(CamPos().y, 40 * std::sin(52 * 0.017453292f), 1e-3);
  ExpectNear(CamPos(), before);
  Move({900, 600});
  ExpectNear(CamPos(), before);
}

TEST_F(TouchInputTest, AMoveWithinTheThresholdIsStillATapAndTheThresholdScalesWithTheScreen) {
  struct Case {
    int screenHeight;
    float threshold;  // designer value, px at 720
    float move;       // px
    bool drag;
  };
  const Case cases[] = {
      {720, 10, 9.5f, false}, {720, 10, 10.5f, true}, {1440, 10, 15, false},
      {1440, 10, 21, true},   {360, 10, 6, true},     {720, 30, 25, false},
  };
  for (const Case& c : cases) {
    driver->SetScreenSize(1280 * c.screenHeight / 720, c.screenHeight);
    tic->dragThreshold = c.threshold;
    starts.clear();
    const Vec3 before = CamPos();
    const Vec2 press{200, 150};
    Press(press);
    Move({press.x + c.move * 0.6f, press.y + c.move * 0.8f});
    EXPECT_EQ(tic->Dragging(), c.drag) << c.screenHeight << " px, move " << c.move;
    EXPECT_EQ(starts.size(), c.drag ? 1u : 0u) << c.screenHeight << " px, move " << c.move;
    if (!c.drag) ExpectNear(CamPos(), before);
    Release({press.x + c.move * 0.6f, press.y + c.move * 0.8f});
  }
}

TEST_F(TouchInputTest, DragStartReportsTheGroundUnderThePressAndWhetherItWasHeldLong) {
  struct Case {
    double heldSeconds;
    float timeScale;  // the tutorial may slow the game; holding is measured in real seconds
    bool longTap;
  };
  const Case cases[] = {{0.1, 1, false}, {0.45, 1, false}, {0.6, 1, true}, {1.0, 0, true}, {0.1, 0, false}};
  for (const Case& c : cases) {
    rt->SetTimeScale(c.timeScale);
    starts.clear();
    const Vec2 press{800, 500};
    const Vec3 under = Ground(press);
    Press(press);
    const int frames = static_cast<int>(std::lround(c.heldSeconds / driver->Dt()));
    driver->StepFrames(frames);
    Move({860, 520});
    Move({900, 560});  // a drag is reported once
    ASSERT_EQ(starts.size(), 1u) << c.heldSeconds;
    ExpectNear(starts[0].world, under);
    EXPECT_EQ(starts[0].world.y, 0);
    EXPECT_EQ(starts[0].longTap, c.longTap) << "held " << c.heldSeconds << " s at time scale " << c.timeScale;
    Release({900, 560});
  }
  rt->SetTimeScale(1);
}

TEST_F(TouchInputTest, APressThatBeganWhileOffNeverDragsEvenWhenSwitchedBackOn) {
  const Vec3 before = CamPos();
  tic->SetEnabled(false);
  Press({300, 300});
  tic->SetEnabled(true);
  Move({500, 500});
  Move({700, 600});
  EXPECT_FALSE(tic->Pressed());
  EXPECT_TRUE(starts.empty());
  ExpectNear(CamPos(), before);
  Release({700, 600});

  // Switched off in the middle of a drag: the drag stops and does not come back with the switch.
  Press({300, 300});
  Move({400, 300});
  ASSERT_TRUE(tic->Dragging());
  tic->SetEnabled(false);
  const Vec3 stopped = CamPos();
  Move({600, 300});
  tic->SetEnabled(true);
  Move({700, 300});
  ExpectNear(CamPos(), stopped);
  Release({700, 300});
  EXPECT_EQ(starts.size(), 1u);

  // While off the wheel does nothing either.
  tic->SetEnabled(false);
  driver->TurnWheel(3);
  driver->Step();
  EXPECT_EQ(cam->orthographicSize, 5);
  // The next press after the switch is back drags as usual.
  tic->SetEnabled(true);
  Press({300, 300});
  Move({400, 300});
  EXPECT_TRUE(tic->Dragging());
}

TEST_F(TouchInputTest, TheWheelZoomsAboutThePointUnderTheMouseWithinTheLimits) {
  tic->minSize = 3;
  tic->maxSize = 7;
  tic->zoomSpeed = 0.1f;
  const Vec2 mouse{900, 200};
  driver->MovePointer(mouse);
  driver->Step();
  const Vec3 under = Ground(mouse);
  driver->TurnWheel(1);
  driver->Step();
  EXPECT_NEAR(cam->orthographicSize, 5 * std::exp(-0.1f), 1e-4);
  ExpectNear(Ground(mouse), under);

  struct Case {
    float notches;
    float size;
  };
  for (Case c : {Case{40, 3}, Case{-2.5f, 3 * std::exp(0.25f)}, Case{-40, 7}, Case{-1, 7},
                 Case{0.5f, 7 * std::exp(-0.05f)}}) {
    driver->TurnWheel(c.notches);
    driver->Step();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3) << c.notches << " notches";
  }
}

TEST_F(TouchInputTest, APinchZoomsWithinTheLimitsAboutTheMidpointAndCountsAsADrag) {
  tic->minSize = 2.5f;
  tic->maxSize = 6;
  const Vec2 a{540, 360}, b{740, 360};
  const Vec3 mid = Ground({640, 360});
  driver->PutFingerDown(1, a);
  driver->PutFingerDown(2, b);
  driver->Step();
  ASSERT_EQ(starts.size(), 1u) << "a pinch is no tap";
  ExpectNear(starts[0].world, Ground(a));

  // Fingers twice as far apart: half the size.
  driver->MoveFinger(1, {440, 360});
  driver->MoveFinger(2, {840, 360});
  driver->Step();
  EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-4);
  ExpectNear(Ground({640, 360}), mid);
  // Further apart: held at the limit; then closer again answers at once.
  driver->MoveFinger(1, {140, 360});
  driver->MoveFinger(2, {1140, 360});
  driver->Step();
  EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-4);
  driver->MoveFinger(1, {390, 360});
  driver->MoveFinger(2, {890, 360});
  driver->Step();
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 1e-3);
  // Pinched together: held at the far limit.
  driver->MoveFinger(1, {630, 360});
  driver->MoveFinger(2, {650, 360});
  driver->Step();
  EXPECT_NEAR(cam->orthographicSize, 6.0f, 1e-4);

  // The second finger lifts: the first drags on from where it is, without a jump.
  const Vec3 underFinger = Ground({630, 360});
  driver->LiftFinger(2, {650, 360});
  driver->Step();
  ExpectNear(Ground({630, 360}), underFinger);
  driver->MoveFinger(1, {700, 420});
  driver->Step();
  ExpectNear(Ground({700, 420}), underFinger);
  EXPECT_EQ(starts.size(), 1u);
  driver->LiftFinger(1, {700, 420});
  driver->Step();
  EXPECT_FALSE(tic->Pressed());
}

TEST_F(TouchInputTest, TheViewCentreStaysInThePanRectangle) {
  tic->panMin = {-2, -1};
  tic->panMax = {3, 4};
  Press({640, 360});
  // Drag the ground far to the left and down: the view would go right and up.
  for (int i = 1; i <= 10; ++i)
    Move({640.0f - 80.0f * static_cast<float>(i), 360.0f - 40.0f * static_cast<float>(i)});
  EXPECT_NEAR(ViewCentre().x, 3, 1e-3);
  EXPECT_NEAR(ViewCentre().z, 4, 1e-3);
  Release({-160, -40});
  Press({100, 100});
  Move({1200, 700});
  EXPECT_NEAR(ViewCentre().x, -2, 1e-3);
  EXPECT_NEAR(ViewCentre().z, -1, 1e-3);
  // Zooming about a corner respects it too.
  Release({1200, 700});
  driver->MovePointer({1200, 700});
  driver->TurnWheel(-5);
  driver->Step();
  EXPECT_GE(ViewCentre().x, -2 - 1e-3);
  EXPECT_GE(ViewCentre().z, -1 - 1e-3);
}

TEST_F(TouchInputTest, ItDrivesTheCameraItIsGivenInsteadOfTheMainOne) {
  auto other = rt->CreateObject("TutorialCamera");
  other->SetRotation(host::Quat::Euler(60, 30, 0));
  other->SetPosition(Vec3{1, 0, 1} - other->Forward() * 30.0f);
  auto& second = other->AddComponent<host::Camera>();
  second.order = 5;
  tic->camera = host::Ref<host::Camera>(&second);
  const Vec3 mainBefore = CamPos();
  const Vec3 grabbed = *TouchInputController::GroundPoint(second, {400, 400});
  Press({400, 400});
  Move({500, 300});
  ExpectNear(*TouchInputController::GroundPoint(second, {500, 300}), grabbed);
  ExpectNear(CamPos(), mainBefore);
  EXPECT_EQ(tic->DrivenCamera(), &second);
  // Gone: back to the main camera.
  rt->DestroyImmediate(*other);
  EXPECT_EQ(tic->DrivenCamera(), cam);
}

}  // namespace
