// The marks that tell the sides apart on the field, the disc under each unit and the fill of its
// health bar, measured on every ground the levels are built of, as players with the common
// colour blindnesses see them. A shipped battle is drawn offscreen with all its columns turned
// to one ground; each mark's pixels are found by drawing its side-coloured part once more in
// black, averaged, passed through the simulation of each deficiency and compared by CIEDE2000:
// every player's mark against every enemy's, and each whole disc against the ground behind it.
// SKIRMISH_SHOT_DIR keeps the frames, with the simulated ones beside them.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/paint/RgbaImage.h"
#include "frontend/support/ColourVision.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/UIHealthBar.h"
#include "game/levels/LevelManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/MeshRenderer.h"
#include "support/ShippedGame.h"

namespace {

using frontendtest::Deficiency;
using frontendtest::DeltaE2000;
using frontendtest::SeenAs;
using game::TeamEnum;
using game::Unit;

// The least CIEDE2000 between the two sides' marks: about ten times the just-noticeable
// difference, where marks a dozen pixels across read as two categories at a glance.
constexpr double kSidesApart = 20;
// The least CIEDE2000 between a whole disc and the ground it lies on: a clear step, well past
// the shading that the columns' own faces show (their cap against their side is about 8).
constexpr double kOnGround = 12;

constexpr Deficiency kVisions[] = {frontendtest::kNormalVision, frontendtest::kProtanopia,
                                   frontendtest::kDeuteranopia, frontendtest::kTritanopia};

struct Mean {
  frontend::Rgb shown, behind;
  int pixels = 0;
};

// The mean colour, as shown and as it is with `change` applied, of the pixels that `change`
// turns over (by more than a trace of shading).
Mean Measure(frontend::OffscreenCanvas& canvas, host::Runtime& rt, const std::function<void(bool)>& change) {
  canvas.Render(rt);
  const frontend::Image shown = canvas.Pixels();
  change(true);
  canvas.Render(rt);
  const frontend::Image other = canvas.Pixels();
  change(false);
  long a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  int count = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    const frontend::Rgb p = shown.pixels[i], q = other.pixels[i];
    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 40) continue;
    a[0] += p.r, a[1] += p.g, a[2] += p.b;
    b[0] += q.r, b[1] += q.g, b[2] += q.b;
    ++count;
  }
  Mean m;
  m.pixels = count;
  if (count == 0) return m;
  auto avg = [&](long s) { return static_cast<std::uint8_t>(s / count); };
  m.shown = {avg(a[0]), avg(a[1]), avg(a[2])};
  m.behind = {avg(b[0]), avg(b[1]), avg(b[2])};
  return m;
}

struct Sample {
  const Unit* unit;
  Mean mean;
};

// The renderer in the side's colour on a unit's disc, and every renderer the disc is drawn with.
host::MeshRenderer* SideColoured(const Unit& u) {
  host::SceneObject* mark = u.Object().FindChild("TeamMark");
  return mark ? mark->GetComponent<host::MeshRenderer>() : nullptr;
}

std::vector<host::MeshRenderer*> WholeDisc(const Unit& u) {
  host::SceneObject* mark = u.Object().FindChild("TeamMark");
  return mark ? mark->GetComponentsInChildren<host::MeshRenderer>(true) : std::vector<host::MeshRenderer*>{};
}

// The grounds the shipped levels are built of, by their visuals' names.
std::set<std::string> GroundsOfTheLevels() {
  std::set<std::string> grounds;
  for (int n = 1; n < 100; ++n) {
    const std::optional<std::string> read = host::Assets::ReadText(fmt::format("Scenes/level{:02}.json", n));
    if (!read) break;
    const std::string& text = *read;
    const std::string key = "\"visual\": \"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t from = at + key.size(), to = text.find('"', from);
      grounds.insert(text.substr(from, to - from));
    }
  }
  return grounds;
}

// A frame as a person with `vision` would see it.
frontend::Image Simulated(const frontend::Image& image, const Deficiency& vision) {
  frontend::Image out = image;
  for (frontend::Rgb& p : out.pixels) p = frontendtest::SeenAsRgb(vision, p);
  return out;
}

class TeamMarkersTest : public testsupport::ShippedGameTest {
 protected:
  TeamMarkersTest() { tutorialDone = true; }
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    ShippedGameTest::SetUp();
  }

  // Level 6 with seven of ours against the level's seven, every column on `ground`.
  game::GameManager& LoadLevel6On(const std::string& ground) {
    driver->SetScreenSize(1280, 720);
    game::GameManager* old = game::GameManager::instance.Get();
    game::LevelManager::instance->level = 5;
    game::LevelManager::instance->ReloadLevel();
    EXPECT_TRUE(driver->RunUntil([&] { return game::GameManager::instance.Get() != old; }, 10) &&
                WaitForLevel());
    game::GameManager& gm = Battle();
    for (auto [type, column] : {std::pair{0, 31}, {0, 32}, {0, 33}, {0, 34}, {0, 52}, {0, 58}, {1, 53}})
      EXPECT_NE(gm.SpawnUnit(type, column), nullptr) << column;
    gm.SetSelectUnit(nullptr);
    for (const auto& column : gm.map->columns)
      if (game::HexColumn* c = column.Get()) c->LoadVisual(ground);
    driver->RunFor(1);
    return gm;
  }

  game::ScreenGame& Screen() { return *Ui("ScreenContainer/Game")->GetComponent<game::ScreenGame>(); }

  void Keep(const frontend::Image& image, const std::string& name) {
    const char* dirEnv = std::getenv("SKIRMISH_SHOT_DIR");
    if (!dirEnv) return;
    std::filesystem::create_directories(dirEnv);
    frontend::RgbaImage out{image.width, image.height, {}};
    for (const frontend::Rgb& p : image.pixels) out.rgba.insert(out.rgba.end(), {p.r, p.g, p.b, 255});
    std::string error;
    EXPECT_TRUE(frontend::SavePng(out, std::filesystem::path(dirEnv) / (name + ".png"), &error)) << error;
  }
};

TEST_F(TeamMarkersTest, TheDiscsAndBarsOfTheSidesStayApartOnEveryGround) {
  const std::set<std::string> grounds = GroundsOfTheLevels();
  ASSERT_GE(grounds.size(), 2u) << "the levels' grounds were not found";
  for (const std::string& ground : grounds) {
    SCOPED_TRACE(ground);
    game::GameManager& gm = LoadLevel6On(ground);
    frontend::OffscreenCanvas canvas(1280, 720);
    ASSERT_TRUE(canvas.Ok()) << canvas.Error();

    std::vector<Sample> discs, wholeDiscs, fills;
    for (Unit* u : gm.UnitsInScene()) {
      if (u->died) continue;
      host::MeshRenderer* side = SideColoured(*u);
      ASSERT_NE(side, nullptr) << u->unitName << " has no disc";
      const host::Color sideColor = side->material.baseColor;
      discs.push_back({u, Measure(canvas, *rt, [&](bool black) {
                         side->material.baseColor = black ? host::Color::Black() : sideColor;
                       })});
      const std::vector<host::MeshRenderer*> parts = WholeDisc(*u);
      wholeDiscs.push_back({u, Measure(canvas, *rt, [&](bool hidden) {
                              for (host::MeshRenderer* r : parts) r->visible = !hidden;
                            })});
      game::UIHealthBar* bar = Screen().HealthBarOf(*u);
      widgets::ProgressBar* progress = bar ? bar->progressBar.Get(bar->Object()) : nullptr;
      widgets::Widget* fill = progress ? progress->Foreground() : nullptr;
      ASSERT_NE(fill, nullptr) << u->unitName << " has no health bar";
      const host::Color fillColor = fill->color;
      fills.push_back({u, Measure(canvas, *rt, [&](bool black) {
                         fill->color = black ? host::Color{0, 0, 0, 1} : fillColor;
                       })});
    }
    canvas.Render(*rt);
    const frontend::Image frame = canvas.Pixels();
    Keep(frame, "markers-" + ground);

    for (const Deficiency& vision : kVisions) {
      SCOPED_TRACE(vision.name);
      if (&vision != &kVisions[0])
        Keep(Simulated(frame, vision), fmt::format("markers-{}-{}", ground, vision.name));
      struct Marker {
        const char* name;
        const std::vector<Sample>& samples;
      };
      for (const Marker& marker : {Marker{"disc", discs}, Marker{"bar fill", fills}}) {
        double least = 1e9;
        for (const Sample& a : marker.samples)
          for (const Sample& e : marker.samples) {
            if (a.unit->team != TeamEnum::Ally || e.unit->team != TeamEnum::Enemy) continue;
            ASSERT_GE(a.mean.pixels, 12) << marker.name << " of " << a.unit->unitName << " hardly shows";
            ASSERT_GE(e.mean.pixels, 12) << marker.name << " of " << e.unit->unitName << " hardly shows";
            least = std::min(least, DeltaE2000(SeenAs(vision, a.mean.shown), SeenAs(vision, e.mean.shown)));
          }
        EXPECT_GE(least, kSidesApart) << "the sides' " << marker.name << "s";
        RecordProperty(fmt::format("{} {} {} sides", ground, vision.name, marker.name),
                       fmt::format("{:.1f}", least));
      }
      for (TeamEnum team : {TeamEnum::Ally, TeamEnum::Enemy}) {
        double least = 1e9;
        for (const Sample& s : wholeDiscs) {
          if (s.unit->team != team) continue;
          // A disc lost in its ground turns over few pixels when it goes: that counts as none.
          const double d = s.mean.pixels < 12
                               ? 0
                               : DeltaE2000(SeenAs(vision, s.mean.shown), SeenAs(vision, s.mean.behind));
          least = std::min(least, d);
        }
        const char* side = team == TeamEnum::Ally ? "ours" : "theirs";
        EXPECT_GE(least, kOnGround) << "the discs of " << side << " on " << ground;
        RecordProperty(fmt::format("{} {} disc of {} on ground", ground, vision.name, side),
                       fmt::format("{:.1f}", least));
      }
    }
  }
}

}  // namespace
