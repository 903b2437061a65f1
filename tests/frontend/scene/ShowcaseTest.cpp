// A whole battlefield with both armies: the picture a reviewer looks at.
#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"

namespace {

using namespace scenekit;

// Poses eight units on one small battlefield, steps 30 frames, then renders that same scene wide,
// in fog, close up and at phone size. The fog setting and the camera are shared by all the shots,
// so each change is undone before the next one. Only the wide shot's pixels are compared here.
class ShowcaseTest : public frontendtest::FrontendTest {};

TEST_F(ShowcaseTest, BattlefieldWithBothArmies) {
  driver->SetScreenSize(1280, 720);
  auto columns = AddBattlefield(*rt, 4);
  AddCamera(*rt, {0, 0, 0}, 50, 7.5f);
  struct Placed {
    int q, r;
    Color team;
    Weapon weapon;
    bool horse;
  };
  const Placed army[] = {
      {-2, 2, kBlue, Weapon::Sword, false}, {-1, 2, kBlue, Weapon::Bow, false},
      {0, 2, kBlue, Weapon::Gun, false},    {1, 1, kBlue, Weapon::Sword, true},
      {-2, -1, kRed, Weapon::Sword, false}, {0, -2, kRed, Weapon::Bow, false},
      {1, -2, kRed, Weapon::Sword, true},   {2, -2, kRed, Weapon::Gun, false},
  };
  for (const Placed& p : army) {
    Vec3 c = HexCentre(p.q, p.r);
    float top = 0;
    // The unit stands at the height of the column whose x and z match its hex centre within 0.01;
    // with no match it stays at 0.
    for (SceneObject* col : columns)
      if (std::abs(col->Position().x - c.x) < 0.01f && std::abs(col->Position().z - c.z) < 0.01f)
        top = col->Position().y;
    CharacterParts unit =
        AddCharacter(*rt, nullptr, {c.x, top, c.z}, p.team, p.weapon, p.team == kBlue ? 180 : 0);
    if (p.horse) AddHorse(*rt, unit);
  }
  driver->StepFrames(30);
  frontend::OffscreenCanvas canvas(1280, 720);
  canvas.Render(*rt);
  Keep(canvas, "showcase");
  frontend::Image image = canvas.Pixels();
  // A frame of one uniform colour fails here, since its centre would equal its corner.
  EXPECT_NE(image.At(640, 360), image.At(5, 5));
  rt->Settings().fog = true;
  canvas.Render(*rt);
  Keep(canvas, "showcase-fog");
  rt->Settings().fog = false;
  host::Camera* camera = rt->MainCamera();
  float wide = camera->orthographicSize;
  camera->orthographicSize = 3.2f;
  camera->Object().SetPosition(camera->Object().Position() + Vec3{0, 0, -1.2f});
  canvas.Render(*rt);
  Keep(canvas, "showcase-close");
  camera->orthographicSize = wide;
  camera->Object().SetPosition(camera->Object().Position() + Vec3{0, 0, 1.2f});
  // Half of 1280x720 each way, so the shape stays 16:9.
  frontend::OffscreenCanvas phone(640, 360);
  phone.Render(*rt);
  Keep(phone, "showcase-phone");
}

}  // namespace
