// A level file's camera section: the touch input it builds, its values and their errors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/battle/GameManager.h"
#include "game/levels/LevelScene.h"
#include "game/map/ColumnVisuals.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/touch/TouchInputController.h"
#include "support/HostFixture.h"

namespace {

using touch::TouchInputController;

// Two rings of grass, 1 apart.
const char* kMap = R"("map": {"tileSize": 1, "kinds": {"g": {"visual": "grass"}},
  "rows": ["  0g 0g 0g", " 0g 0g 0g 0g", "0g 0g 0g 0g 0g", " 0g 0g 0g 0g", "  0g 0g 0g"]})";

// Each test writes a level file into a temporary asset folder, builds the scene from it and
// inspects the objects in the runtime.
class LevelSceneTest : public testsupport::HostTest {
 protected:
  // The base goes first because the runtime it prepares is used on the next line. The asset root
  // is global to the process, so the old one is remembered before it is replaced.
  void SetUp() override {
    HostTest::SetUp();
    game::RegisterColumnVisuals(rt->GetTemplates());
    previousRoot_ = host::Assets::Root();
    host::Assets::SetRoot(assets_.Path());
    std::filesystem::create_directories(assets_.Path() / "Scenes");
  }
  // The root is put back here, while assets_ still exists: members are destroyed only after
  // TearDown, so the root never names a folder whose owner is gone.
  void TearDown() override {
    host::Assets::SetRoot(previousRoot_);
    HostTest::TearDown();
  }
  // Builds a level whose camera section is `camera` ("" leaves it out).
  bool Build(const std::string& camera) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the build reads it. Opening it truncates, so a second call in one test replaces the
    // first level.
    std::ofstream(assets_.Path() / "Scenes/test.json")
        << "{" << kMap << R"(, "enemies": [{"unit": "Swordsman", "column": 0}])"
        << (camera.empty() ? "" : ", \"camera\": " + camera) << "}";
    return game::BuildLevelScene(*rt, "Scenes/test.json");
  }
  // Searches the scene afresh on each call, so after a rebuild it finds the new controller; null
  // when there is no such object.
  TouchInputController* Touch() const {
    host::SceneObject* o = rt->Find("TouchInput");
    return o ? o->GetComponent<TouchInputController>() : nullptr;
  }

  testsupport::TempDir assets_;
  std::filesystem::path previousRoot_;
};

TEST_F(LevelSceneTest, TheTouchInputDrivesTheBattleCameraWithTheLevelsValues) {
  ASSERT_TRUE(Build(R"({"pitch": 50, "touch": {"minSize": 1.5, "maxSize": 4, "zoomSpeed": 0.2,
      "dragThreshold": 14, "longTapTime": 0.8, "panMin": {"x": -1, "y": -2}, "panMax": {"x": 1.5, "y": 2.5}}})"));
  TouchInputController* t = Touch();
  ASSERT_NE(t, nullptr);
  host::Camera* cam = rt->Find("BattleCamera")->GetComponent<host::Camera>();
  // The same camera object, not just one with equal values; the next check does likewise for the
  // game manager's link to the controller.
  EXPECT_EQ(t->camera.Get(), cam);
  EXPECT_EQ(rt->Find("GameManager")->GetComponent<game::GameManager>()->touchInputController.Get(), t);
  EXPECT_FLOAT_EQ(t->minSize, 1.5f);
  EXPECT_FLOAT_EQ(t->maxSize, 4);
  EXPECT_FLOAT_EQ(t->zoomSpeed, 0.2f);
  EXPECT_FLOAT_EQ(t->dragThreshold, 14);
  EXPECT_FLOAT_EQ(t->longTapTime, 0.8f);
  EXPECT_EQ(t->panMin, (host::Vec2{-1, -2}));
  EXPECT_EQ(t->panMax, (host::Vec2{1.5f, 2.5f}));
  EXPECT_TRUE(t->Enabled());
  // The battlefield camera draws every layer but the interface's.
  EXPECT_FALSE(cam->cullingMask & host::Layers::Mask(host::Layers::UI));
  // Keeps the check above from passing on a mask that draws nothing at all.
  EXPECT_TRUE(cam->cullingMask & host::Layers::Mask(host::Layers::Default));
  // It ticks before the battle controller (see the controller's header).
  EXPECT_LT(rt->Find("TouchInput")->SiblingIndex(), rt->Find("GameManager")->SiblingIndex());
}

TEST_F(LevelSceneTest, WithoutATouchSectionThePanRectangleIsThatOfTheColumnCentres) {
  ASSERT_TRUE(Build(""));
  TouchInputController* t = Touch();
  ASSERT_NE(t, nullptr);
  // A controller outside the scene supplies the expected values, so the test follows when the
  // defaults change.
  TouchInputController defaults;
  EXPECT_EQ(t->minSize, defaults.minSize);
  EXPECT_EQ(t->maxSize, defaults.maxSize);
  EXPECT_EQ(t->dragThreshold, defaults.dragThreshold);
  // Two rings of tile size 1: corners at x = ±2, rows at z = ±2·sin 60°.
  EXPECT_NEAR(t->panMin.x, -2, 1e-4);
  EXPECT_NEAR(t->panMax.x, 2, 1e-4);
  // The rectangle's y is the world's z: two rows out is 2 × 0.8660254 = 1.7320508.
  EXPECT_NEAR(t->panMin.y, -1.7320508f, 1e-4);
  EXPECT_NEAR(t->panMax.y, 1.7320508f, 1e-4);

  // One corner given: the other still from the columns.
  for (host::SceneObject* o : rt->TopLevelObjects()) rt->DestroyImmediate(*o);
  // The first level's objects are destroyed beforehand, or the lookup by name could return the old
  // controller.
  ASSERT_TRUE(Build(R"({"touch": {"panMax": {"x": 5, "y": 6}}})"));
  // Taken as written, though it lies well beyond the columns' own corner at 2 and 1.73.
  EXPECT_EQ(Touch()->panMax, (host::Vec2{5, 6}));
  EXPECT_NEAR(Touch()->panMin.x, -2, 1e-4);
}

TEST_F(LevelSceneTest, ABadTouchValueNamesTheFileAndMemberAndBuildsNothing) {
  struct Case {
    const char* touch;
    const char* error;
  };
  // Some faults only show between two members: 5 and 4 are each in range, but the maximum is under
  // the minimum. For the pan corners one axis is enough: x runs from 3 down to 1 while y, 0 to 1,
  // is in order.
  const Case cases[] = {
      {R"({"minSize": 0})", "Scenes/test.json: camera.touch.minSize: 0 is out of range (0.5 to 100)"},
      {R"({"minSize": 5, "maxSize": 4})", "Scenes/test.json: camera.touch.maxSize: below minSize"},
      {R"({"dragThreshold": -1})",
       "Scenes/test.json: camera.touch.dragThreshold: -1 is out of range (0 to 1000)"},
      {R"({"longTapTime": -0.5})",
       "Scenes/test.json: camera.touch.longTapTime: -0.5 is out of range (0 to 10)"},
      {R"({"zoomSpeed": -1})", "Scenes/test.json: camera.touch.zoomSpeed: -1 is out of range (0 to 10)"},
      {R"({"panMin": {"x": 3, "y": 0}, "panMax": {"x": 1, "y": 1}})",
       "Scenes/test.json: camera.touch.panMax: below panMin"},
      {R"({"maxSize": "big"})",
       "Scenes/test.json: camera.touch.maxSize: the string \"big\" where a number is expected"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of errors starts from zero.
    host::LogCapture log;
    EXPECT_FALSE(Build(std::string(R"({"touch": )") + c.touch + "}")) << c.touch;
    // Fatal, because the next line reads the first error.
    ASSERT_EQ(log.Errors().size(), 1u) << c.touch;
    EXPECT_EQ(log.Errors()[0], c.error);
    // A refused file leaves no half-built scene, which also means the next case starts from an
    // empty one.
    EXPECT_TRUE(rt->TopLevelObjects().empty()) << c.touch;
  }
}

}  // namespace
