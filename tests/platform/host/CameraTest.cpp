// Cameras: conversions round trip; rays through screen points hit the right colliders.
#include <gtest/gtest.h>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Camera;
using host::Quat;
using host::Vec2;
using host::Vec3;

class CameraTest : public testsupport::HostTest {
 protected:
  // A battlefield camera looking down at 50° from the south-west, like the game's.
  Camera& Battlefield() {
    auto obj = rt->CreateObject("BattleCamera");
    obj->SetPosition({-10, 15, -10});
    obj->SetRotation(Quat::Euler(50, 45, 0));
    auto& cam = obj->AddComponent<Camera>();
    cam.orthographicSize = 8;
    cam.isMain = true;
    return cam;
  }
  static void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(CameraTest, WorldViewportScreenRoundTrips) {
  driver->SetScreenSize(800, 600);
  Camera& cam = Battlefield();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, 1, -2}, Vec3{-5, 4, 7}}) {
    ExpectNear(cam.ViewportToWorld(cam.WorldToViewport(p)), p);
    ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(p)), p);
  }
  // The camera's own position is the viewport centre at depth 0.
  ExpectNear(cam.WorldToViewport(cam.Object().Position()), {0.5f, 0.5f, 0});
  // One orthographic size above the centre is the top edge of the screen.
  Vec3 top = cam.Object().Position() + cam.Object().Rotation() * Vec3{0, 8, 0};
  ExpectNear(cam.WorldToScreen(top), {400, 600, 0});
  EXPECT_NEAR(cam.Aspect(), 800.0f / 600.0f, 1e-6);
}

TEST_F(CameraTest, CameraListPutsTheBattlefieldFirst) {
  auto ui = rt->CreateObject("UICamera");
  auto& uiCam = ui->AddComponent<Camera>();
  uiCam.order = 10;
  Camera& battle = Battlefield();
  auto cams = rt->Cameras();
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0], &battle);
  EXPECT_EQ(cams[1], &uiCam);
  EXPECT_EQ(rt->MainCamera(), &battle);
  battle.Object().SetActive(false);
  EXPECT_EQ(rt->Cameras().size(), 1u);
}

TEST_F(CameraTest, RaysThroughScreenPointsHitCollidersByLayer) {
  driver->SetScreenSize(800, 600);
  Camera& cam = Battlefield();
  // Two columns in a row and a UI button far in front of the camera.
  auto makeColumn = [&](const char* name, Vec3 pos, float height) {
    auto o = rt->CreateObject(name);
    o->SetPosition(pos);
    auto& c = o->AddComponent<host::HexPrismCollider>();
    c.radius = 1.15f;
    c.height = height;
    c.center = {0, -height / 2, 0};  // the top of the column is at its position
    return o;
  };
  auto near = makeColumn("near", {0, 1, 0}, 6);
  auto far = makeColumn("far", {4, 0, 4}, 5);

  auto centreOf = [&](host::SceneObject& o) {
    Vec3 s = cam.WorldToScreen(o.Position());
    return Vec2{s.x, s.y};
  };
  auto hit =
      rt->Raycast(cam.ScreenPointToRay(centreOf(*near)), 1000, host::Layers::Mask(host::Layers::Default));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), near.Get());
  ExpectNear(hit->point, near->Position(), 1e-2f);

  hit = rt->Raycast(cam.ScreenPointToRay(centreOf(*far)), 1000, host::Layers::Everything);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), far.Get());

  // Far off to the side: nothing. Wrong layer: nothing.
  EXPECT_FALSE(rt->Raycast(cam.ScreenPointToRay({1, 1}), 1000, host::Layers::Everything));
  EXPECT_FALSE(
      rt->Raycast(cam.ScreenPointToRay(centreOf(*near)), 1000, host::Layers::Mask(host::Layers::UI)));
  // Too short a ray: nothing.
  EXPECT_FALSE(rt->Raycast(cam.ScreenPointToRay(centreOf(*near)), 0.5f, host::Layers::Everything));
}

TEST_F(CameraTest, HexPrismEdgesAndBoxes) {
  auto hex = rt->CreateObject("hex");
  auto& c = hex->AddComponent<host::HexPrismCollider>();
  c.radius = 1;
  c.height = 2;
  const float apothem = 0.8660254f;
  struct Probe {
    Vec3 origin;
    bool hits;
  };
  // Straight down at points just inside and outside the hexagon.
  const Probe probes[] = {
      {{0, 5, 0}, true},
      {{apothem - 0.01f, 5, 0}, true},   // inside the flat side facing +x
      {{apothem + 0.01f, 5, 0}, false},  // just past it
      {{0, 5, 0.99f}, true},             // towards a corner at 90°
      {{0, 5, 1.01f}, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.origin.x << "," << p.origin.z);
    EXPECT_EQ(rt->Raycast({p.origin, {0, -1, 0}}, 100, host::Layers::Everything).has_value(), p.hits);
  }
  auto box = rt->CreateObject("box");
  box->SetPosition({10, 0, 5});
  box->SetLocalScale({2, 2, 2});
  box->AddComponent<host::BoxCollider>();
  auto hit = rt->Raycast({{0, 0, 5}, {1, 0, 0}}, 100, host::Layers::Everything);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9, 1e-4);  // the scaled box's face is at x = 9
}

}  // namespace

namespace {

// The lists of cameras and colliders skip what the scene does not hold: objects under an
// inactive parent and destroyed ones; ties of a ray go to the first collider in hierarchy order,
// whatever order they were made in.
TEST_F(CameraTest, ListsFollowTheSceneNotTheOrderOfMaking) {
  auto hidden = rt->CreateObject("Hidden");
  auto& hiddenCam = rt->CreateObject("Cam", hidden.Get())->AddComponent<Camera>();
  hiddenCam.isMain = true;
  hidden->SetActive(false);
  auto& second = rt->CreateObject("Second")->AddComponent<Camera>();
  auto& first = rt->CreateObject("First")->AddComponent<Camera>();
  first.Object().SetSiblingIndex(0);
  auto gone = rt->CreateObject("Gone");
  gone->AddComponent<Camera>().isMain = true;
  rt->DestroyImmediate(*gone);
  auto cams = rt->Cameras();
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0], &first);
  EXPECT_EQ(cams[1], &second);
  EXPECT_EQ(rt->MainCamera(), &first);
  hidden->SetActive(true);
  EXPECT_EQ(rt->MainCamera(), &hiddenCam);

  // Two boxes in the same place: the one first in the hierarchy is hit.
  auto made1 = rt->CreateObject("Made1");
  made1->AddComponent<host::BoxCollider>().size = {2, 2, 2};
  auto made2 = rt->CreateObject("Made2");
  made2->AddComponent<host::BoxCollider>().size = {2, 2, 2};
  made2->SetSiblingIndex(0);
  host::Ray down{{0, 10, 0}, {0, -1, 0}};
  auto hit = rt->Raycast(down, 100, host::Layers::Everything);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), made2.Get());
  made2->SetActive(false);
  hit = rt->Raycast(down, 100, host::Layers::Everything);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), made1.Get());
}

}  // namespace
