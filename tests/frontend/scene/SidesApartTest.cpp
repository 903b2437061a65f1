// The two sides and the player's selection tell apart on screen for players with any of the
// common colour blindnesses. Frames of a shipped battle with both armies are drawn offscreen;
// the pixels of each unit's side-coloured parts (found by drawing them once more in black) and
// of each health bar's side mark are averaged, seen as a protanope, deuteranope and tritanope
// would see them, and every player's unit is compared with every enemy. The selected unit shows
// a ring that reaches past its side's disc, at both window shapes and zoomed out.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "frontend/support/ColourVision.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/UIHealthBar.h"
#include "game/levels/LevelManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/Unit.h"
#include "game/units/UnitMarks.h"
#include "platform/host/Camera.h"
#include "support/ShippedGame.h"

namespace {

using frontendtest::Deficiency;
using frontendtest::DeltaE2000;
using frontendtest::SeenAs;
using game::TeamEnum;
using game::Unit;

// CIEDE2000 between the two sides' marks, as the player would have to read them: about ten times
// the just-noticeable difference (2.3), the distance at which marks as small as these (a dozen
// pixels) still read as two categories at a glance rather than as two shades of one.
// The fills the health bars keep, pure green against pure red, come to 19 for a deuteranope.
constexpr double kApart = 20;

constexpr Deficiency kVisions[] = {frontendtest::kNormalVision, frontendtest::kProtanopia,
                                   frontendtest::kDeuteranopia, frontendtest::kTritanopia};

struct Sample {
  const Unit* unit;
  frontend::Rgb mean;
  int pixels;
};

// The mean colour of `shown` over the pixels that change when `repaint` runs (and is undone).
Sample Measure(frontend::OffscreenCanvas& canvas, host::Runtime& rt, const frontend::Image& shown,
               const Unit& unit, const std::function<void(bool)>& repaint) {
  repaint(true);
  canvas.Render(rt);
  const frontend::Image other = canvas.Pixels();
  repaint(false);
  long sum[3] = {0, 0, 0};
  int count = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    const frontend::Rgb a = shown.pixels[i], b = other.pixels[i];
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
    sum[0] += a.r, sum[1] += a.g, sum[2] += a.b;
    ++count;
  }
  if (count == 0) return {&unit, {}, 0};
  auto avg = [&](long s) { return static_cast<std::uint8_t>(s / count); };
  return {&unit, {avg(sum[0]), avg(sum[1]), avg(sum[2])}, count};
}

class SidesApartTest : public testsupport::ShippedGameTest {
 protected:
  SidesApartTest() { tutorialDone = true; }
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    ShippedGameTest::SetUp();
  }

  // Level 6 with the cheapest winning army on it: seven of ours against the level's seven.
  game::GameManager& LoadLevel6(int width, int height) {
    driver->SetScreenSize(width, height);
    game::GameManager* old = game::GameManager::instance.Get();
    game::LevelManager::instance->level = 5;
    game::LevelManager::instance->ReloadLevel();
    EXPECT_TRUE(driver->RunUntil([&] { return game::GameManager::instance.Get() != old; }, 10) &&
                WaitForLevel());
    game::GameManager& gm = Battle();
    for (auto [type, column] : {std::pair{0, 31}, {0, 32}, {0, 33}, {0, 34}, {0, 52}, {0, 58}, {1, 53}})
      EXPECT_NE(gm.SpawnUnit(type, column), nullptr) << column;
    gm.SetSelectUnit(nullptr);
    driver->RunFor(1);
    return gm;
  }

  game::ScreenGame& Screen() { return *Ui("ScreenContainer/Game")->GetComponent<game::ScreenGame>(); }

  void Keep(const frontend::OffscreenCanvas& canvas, const std::string& name) {
    const char* dirEnv = std::getenv("SKIRMISH_SHOT_DIR");
    std::filesystem::path out = dirEnv ? std::filesystem::path(dirEnv) : dir.Path();
    std::filesystem::create_directories(out);
    std::string error;
    EXPECT_TRUE(canvas.SavePng(out / (name + ".png"), &error)) << error;
  }

  // Every live unit's side-coloured figure parts and its bar's side mark, as drawn now.
  void MeasureSides(game::GameManager& gm, frontend::OffscreenCanvas& canvas, std::vector<Sample>& figures,
                    std::vector<Sample>& marks) {
    canvas.Render(*rt);
    const frontend::Image shown = canvas.Pixels();
    for (Unit* u : gm.UnitsInScene()) {
      if (u->died || !u->visual) continue;
      figures.push_back(Measure(canvas, *rt, shown, *u, [&](bool black) {
        game::PaintTeamParts(*u->visual, black ? host::Color::Black() : game::TeamColor(*u));
      }));
      game::UIHealthBar* bar = Screen().HealthBarOf(*u);
      widgets::Sprite* mark = bar ? bar->sideMark.Get(bar->Object()) : nullptr;
      if (!mark) {
        ADD_FAILURE() << u->unitName << " on column " << u->column << " has no side mark on its bar";
        continue;
      }
      const host::Color shownColor = mark->color;
      marks.push_back(Measure(canvas, *rt, shown, *u, [&](bool black) {
        mark->color = black ? host::Color{0, 0, 0, 1} : shownColor;
      }));
    }
  }

  // Each of ours against each enemy, as each vision sees them; one line per pair too close.
  static void ExpectApart(const std::vector<Sample>& samples, const char* what, int leastPixels) {
    for (const Sample& s : samples)
      EXPECT_GE(s.pixels, leastPixels)
          << what << " of " << s.unit->unitName << " on column " << s.unit->column << " hardly shows";
    for (const Deficiency& vision : kVisions) {
      double least = 1e9;
      for (const Sample& a : samples)
        for (const Sample& e : samples) {
          if (a.unit->team != TeamEnum::Ally || e.unit->team != TeamEnum::Enemy || !a.pixels || !e.pixels)
            continue;
          const double d = DeltaE2000(SeenAs(vision, a.mean), SeenAs(vision, e.mean));
          least = std::min(least, d);
          EXPECT_GE(d, kApart) << what << " with " << vision.name << ": " << a.unit->unitName << " on column "
                               << a.unit->column << " (" << int(a.mean.r) << "," << int(a.mean.g) << ","
                               << int(a.mean.b) << ") against " << e.unit->unitName << " on column "
                               << e.unit->column << " (" << int(e.mean.r) << "," << int(e.mean.g) << ","
                               << int(e.mean.b) << ")";
        }
      RecordProperty(fmt::format("{} {}", what, vision.name), fmt::format("{:.1f}", least));
    }
  }
};

bool RingShown(const Unit& unit) {
  const host::SceneObject* ring = unit.Object().FindChild("Selection/Ring");
  return ring && ring->ActiveInHierarchy();
}

// The metric against published pairs (Sharma, Wu and Dalal 2005, table 1: pairs 1, 7, 17, 25).
TEST(ColourDifference, MatchesThePublishedCIEDE2000Pairs) {
  struct Pair {
    frontendtest::Lab p, q;
    double expected;
  } pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
               {{50, 0, 0}, {50, -1, 2}, 2.3669},
               {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
               {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
  for (const Pair& c : pairs) EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
}

TEST_F(SidesApartTest, TheSidesStayApartInEveryCommonColourBlindness) {
  struct Shape {
    int width, height;
    const char* name;
  };
  for (Shape shape : {Shape{1280, 720, "landscape"}, Shape{720, 1280, "portrait"}}) {
    SCOPED_TRACE(shape.name);
    game::GameManager& gm = LoadLevel6(shape.width, shape.height);
    frontend::OffscreenCanvas canvas(shape.width, shape.height);
    ASSERT_TRUE(canvas.Ok()) << canvas.Error();
    for (double battleSeconds : {0.0, 4.0}) {
      SCOPED_TRACE(battleSeconds > 0 ? "during the battle" : "before the battle");
      if (battleSeconds > 0) {
        gm.StartGame();
        driver->RunFor(battleSeconds);
      }
      std::vector<Sample> figures, marks;
      MeasureSides(gm, canvas, figures, marks);
      canvas.Render(*rt);
      Keep(canvas, fmt::format("sides-level6-{}-{}", shape.name, battleSeconds > 0 ? "battle" : "placement"));
      ASSERT_GE(figures.size(), 10u);
      ExpectApart(figures, "the figures' side colours", 12);
      ExpectApart(marks, "the bars' side marks", 12);
    }
  }
}

TEST_F(SidesApartTest, TheSelectedUnitShowsARingWiderThanItsDisc) {
  struct Shape {
    int width, height;
    const char* name;
  };
  for (Shape shape : {Shape{1280, 720, "landscape"}, Shape{720, 1280, "portrait"}}) {
    for (bool zoomedOut : {false, true}) {
      SCOPED_TRACE(fmt::format("{}{}", shape.name, zoomedOut ? ", zoomed out" : ""));
      game::GameManager& gm = LoadLevel6(shape.width, shape.height);
      if (zoomedOut) {
        driver->MovePointer({shape.width * 0.5f, shape.height * 0.5f});
        for (int i = 0; i < 60; ++i) {
          driver->TurnWheel(-1);
          driver->Step();
        }
        driver->RunFor(0.5);
      }
      frontend::OffscreenCanvas canvas(shape.width, shape.height);
      std::vector<Unit*> ours;
      for (Unit* u : gm.UnitsInScene())
        if (u->team == TeamEnum::Ally) ours.push_back(u);
      ASSERT_GE(ours.size(), 2u);
      Unit& chosen = *ours[1];

      canvas.Render(*rt);
      const frontend::Image plain = canvas.Pixels();
      gm.SetSelectUnit(&chosen);
      canvas.Render(*rt);
      Keep(canvas, fmt::format("ring-level6-{}{}", shape.name, zoomedOut ? "-zoomed-out" : ""));
      const frontend::Image selected = canvas.Pixels();

      // Light, unsaturated pixels that appeared, and how many lie left or right of the disc.
      const host::Camera& cam = *rt->MainCamera();
      const host::Vec3 feet = chosen.Object().Position() + host::Vec3{0, -0.49f, 0};
      const host::Vec3 centre = cam.WorldToScreen(feet);
      const float discHalf = std::fabs(cam.WorldToScreen(feet + host::Vec3{0.31f, 0, 0}).x - centre.x);
      const float ringHalf = std::fabs(cam.WorldToScreen(feet + host::Vec3{0.5f, 0, 0}).x - centre.x);
      int ring = 0, beyondDisc = 0;
      for (int y = 0; y < selected.height; ++y)
        for (int x = 0; x < selected.width; ++x) {
          const frontend::Rgb a = plain.At(x, y), b = selected.At(x, y);
          if (a == b || std::min({b.r, b.g, b.b}) < 200) continue;
          const float dx = std::fabs(static_cast<float>(x) + 0.5f - centre.x);
          const float dy = std::fabs(static_cast<float>(selected.height - y) - 0.5f - centre.y);
          if (dx > ringHalf + 4 || dy > ringHalf + 4) continue;
          ++ring;
          if (dx > discHalf) ++beyondDisc;
        }
      EXPECT_GE(ring, 20) << "ring pixels around the selected unit";
      EXPECT_GE(beyondDisc, 8) << "ring pixels beyond its disc";
      EXPECT_TRUE(RingShown(chosen));
      for (Unit* u : gm.UnitsInScene()) {
        if (u == &chosen) continue;
        EXPECT_FALSE(RingShown(*u)) << u->unitName;
      }

      // The ring follows the selection and is gone once the battle starts.
      gm.SetSelectUnit(ours[0]);
      EXPECT_FALSE(RingShown(chosen));
      EXPECT_TRUE(RingShown(*ours[0]));
      gm.StartGame();
      EXPECT_FALSE(RingShown(*ours[0]));
    }
  }
}

}  // namespace
