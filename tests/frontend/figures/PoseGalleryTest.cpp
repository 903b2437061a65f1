// Every motion side by side, mid-play, in one shot for a person to look at.
#include <algorithm>

#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"

namespace {

using namespace scenekit;

class PoseGalleryTest : public frontendtest::FrontendTest {};

TEST_F(PoseGalleryTest, EveryMotionMidPlay) {
  driver->SetScreenSize(1280, 720);
  AddCamera(*rt, {0, 0.3f, 0}, 20, 2.8f, 180);
  struct Shown {
    const char* trigger;
    const char* flag;
    Weapon weapon;
    bool horse;
    // Used with a trigger alone; entries that show a flag or the idle pose leave it at 0.
    double ago;  // seconds between the trigger and the shot
  };
  const Shown shown[] = {
      {nullptr, nullptr, Weapon::Sword, false, 0},     {nullptr, "moving", Weapon::Sword, false, 0},
      {nullptr, "climbing", Weapon::Bow, false, 0},    {"jump", nullptr, Weapon::Sword, false, 0.14},
      {"attack", nullptr, Weapon::Sword, false, 0.17}, {"attack", nullptr, Weapon::Bow, false, 0.26},
      {"attack", nullptr, Weapon::Gun, false, 0.3},    {"hit", nullptr, Weapon::Sword, false, 0.15},
      {"die", nullptr, Weapon::Sword, false, 1.0},     {nullptr, "moving", Weapon::Sword, true, 0},
  };
  std::vector<CharacterParts> units;
  for (size_t i = 0; i < std::size(shown); ++i) {
    const Shown& s = shown[i];
    // Five columns, at x 4.4, 2.2, 0, -2.2 and -4.4. The first five entries stand in the row at
    // height 0.9, the rest in the one at -1.6.
    float x = 4.4f - 2.2f * static_cast<float>(i % 5);
    CharacterParts p = AddCharacter(*rt, nullptr, {x, i < 5 ? 0.9f : -1.6f, 0}, kBlue, s.weapon, 25);
    if (s.horse) AddHorse(*rt, p);
    if (s.flag) {
      p.animator->SetBool(s.flag, true);
      // A unit without a horse has no horse animator, hence the test before the flag is passed on.
      if (p.horseAnimator) p.horseAnimator->SetBool(s.flag, true);
    }
    units.push_back(p);
  }
  rt->Step(2);
  // Set each trigger its own time before the shot, the longest ago first.
  std::vector<size_t> order;
  for (size_t i = 0; i < units.size(); ++i)
    if (shown[i].trigger) order.push_back(i);
  // The clock runs forward only, so the trigger that must be oldest in the shot has to be set
  // first.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return shown[a].ago > shown[b].ago; });
  for (size_t k = 0; k < order.size(); ++k) {
    units[order[k]].animator->SetTrigger(shown[order[k]].trigger);
    // Each step covers the gap to the next trigger, and the last one runs up to the shot. The
    // times 1.0, 0.3, 0.26, 0.17, 0.15 and 0.14 give steps of 0.7, 0.04, 0.09, 0.02, 0.01 and
    // 0.14, so the first trigger ends up 1.0 seconds old.
    double next = k + 1 < order.size() ? shown[order[k + 1]].ago : 0;
    rt->Step(static_cast<float>(shown[order[k]].ago - next));
  }
  frontend::OffscreenCanvas canvas(1280, 720);
  canvas.Render(*rt);
  Keep(canvas, "poses");
}

TEST_F(PoseGalleryTest, CavalryFromTheSide) {
  // The same size as the canvas below, so the runtime's idea of the screen agrees with the picture
  // that is drawn.
  driver->SetScreenSize(960, 540);
  AddCamera(*rt, {0, 0.9f, 0}, 15, 1.6f, 90);
  CharacterParts standing = AddCharacter(*rt, nullptr, {0, 0, -1.3f}, kRed, Weapon::Sword, 0);
  AddHorse(*rt, standing);
  CharacterParts galloping = AddCharacter(*rt, nullptr, {0, 0, 1.3f}, kBlue, Weapon::Sword, 0);
  AddHorse(*rt, galloping);
  galloping.animator->SetBool("moving", true);
  galloping.horseAnimator->SetBool("moving", true);
  // Both pairs get the same time, so the standing pair shows the idle pose beside a gallop already
  // under way.
  rt->Step(1.1f);
  frontend::OffscreenCanvas canvas(960, 540);
  canvas.Render(*rt);
  Keep(canvas, "cavalry");
}

}  // namespace
