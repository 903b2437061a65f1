// A player's first battle, by taps only: an icon, free columns until Start lights up, Start, and
// the battle to its end. The same army given to `skirmish simulate` ends the same way, so the
// tools tell a designer what a player will see. Along the way the player hears each placement,
// the start, the blows, the falls and the result.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/Audio.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/UIInput.h"
#include "support/ShippedGame.h"

namespace {

// What `skirmish simulate` prints, and its exit status.
struct Simulated {
  int status = -1;
  std::string out;
};

Simulated RunSimulate(const std::string& args) {
  Simulated s;
  std::string cmd = std::string(SKIRMISH_EXE) + " simulate " + args + " --quiet 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return s;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe.get())) s.out += buf;
  int raw = pclose(pipe.release());
  s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return s;
}

class PlayByTapsTest : public testsupport::ShippedGameTest {
 protected:
  PlayByTapsTest() { tutorialDone = true; }
  // Where a column's top is drawn, in screen pixels from the bottom left.
  host::Vec2 ScreenPointOfColumn(const game::HexColumn& c) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(c.Object().Position());
    return {p.x, p.y};
  }
  // On screen and not under a part of the interface that takes the tap.
  bool Tappable(host::Vec2 p) {
    return p.x > 0 && p.x < rt->Screen().width && p.y > 0 && p.y < rt->Screen().height &&
           widgets::HitTest(*rt, p) == nullptr;
  }
};

TEST_F(PlayByTapsTest, AFirstBattleWonByTapsEndsAsSimulateSays) {
  game::GameManager& gm = Battle();
  // What the player hears, drained each frame as the front end does.
  std::vector<std::string> heard;
  auto listen = [&] {
    for (auto& s : host::Audio::TakeRequests())
      if (s != "Sounds/button") heard.push_back(s);
  };
  auto count = [&](const std::string& s) { return std::count(heard.begin(), heard.end(), s); };
  listen();
  const std::string start = "ScreenContainer/Game/StartBtn";
  ASSERT_TRUE(Tap("ScreenContainer/Game/SpawnUnitGrp/UnitIcons/0"));

  // Tap the columns a player sees tinted as free, nearest the enemy side last.
  auto startEnabled = [&] { return Ui(start)->GetComponent<widgets::Button>()->isEnabled; };
  for (int i = 0; game::HexColumn* c = gm.map->GetColumAt(i); ++i) {
    if (startEnabled()) break;
    if (!c->dropable || gm.map->IsColumnBlocked(i)) continue;
    host::Vec2 at = ScreenPointOfColumn(*c);
    if (!Tappable(at)) continue;
    driver->Tap(at);
    driver->RunFor(0.1);
    listen();
  }
  ASSERT_TRUE(startEnabled()) << "the money left still buys a unit after tapping every free column";

  std::vector<std::string> army;
  for (game::Unit* u : gm.UnitsInScene())
    if (u->team == game::TeamEnum::Ally) army.push_back(fmt::format("{}@{}", u->unitName, u->column));
  ASSERT_FALSE(army.empty());

  EXPECT_EQ(count("Sounds/place"), static_cast<long>(army.size())) << "one thud per unit set down";

  ASSERT_TRUE(Tap(start));
  listen();
  EXPECT_EQ(heard.back(), "Sounds/start");
  ASSERT_TRUE(driver->RunUntil(
      [&] {
        listen();
        return gm.Over();
      },
      900))
      << "the battle did not end";
  ASSERT_TRUE(driver->RunUntil(
      [&] {
        listen();
        return count("Sounds/victory") + count("Sounds/defeat") > 0;
      },
      5))
      << "the result was not heard";
  EXPECT_EQ(count(gm.Won() ? "Sounds/victory" : "Sounds/defeat"), 1);
  EXPECT_GT(count("Sounds/hit_sword") + count("Sounds/hit_arrow"), 0);
  EXPECT_GT(count("Sounds/death"), 0);
  for (const std::string& s : heard) {
    auto file = host::Assets::Resolve(s + ".wav");
    EXPECT_TRUE(file && std::filesystem::exists(*file)) << s << " has no sound file";
  }

  std::string armyText;
  for (auto& a : army) armyText += (armyText.empty() ? "" : ",") + a;
  Simulated sim = RunSimulate("--level 1 --army " + armyText);
  ASSERT_NE(sim.status, 2) << sim.out;
  EXPECT_EQ(sim.status == 0, gm.Won()) << "army " << armyText << "\n" << sim.out;
  const size_t turns = sim.out.find("turns: ");
  ASSERT_NE(turns, std::string::npos) << sim.out;
  EXPECT_EQ(std::stoi(sim.out.substr(turns + 7)), gm.turn) << sim.out;
}

// A click on a button that the game sees whole in one frame (a quick click, a fast finger), then
// an ordinary tap on a free column a moment later: the tap places.
struct QuickClick {
  const char* what;
  const char* path;
  bool armFirst;  // arm the first unit type by an ordinary tap before the click
};

class QuickClickThenTap : public PlayByTapsTest, public testing::WithParamInterface<QuickClick> {};

TEST_P(QuickClickThenTap, ThePlacingTapIsNotLost) {
  const QuickClick& c = GetParam();
  game::GameManager& gm = Battle();
  if (c.armFirst) {
    ASSERT_TRUE(Tap("ScreenContainer/Game/SpawnUnitGrp/UnitIcons/0"));
  }
  auto button = testsupport::ScreenPointOf(*rt, *Ui(c.path));
  ASSERT_TRUE(button);
  driver->PressPointer(*button);
  driver->ReleasePointer(*button);
  driver->RunFor(0.2);
  ASSERT_EQ(gm.spawningUnit, 0);

  const size_t before = gm.units.size();
  for (int i = 0; game::HexColumn* col = gm.map->GetColumAt(i); ++i) {
    if (!col->dropable || gm.map->IsColumnBlocked(i) || !Tappable(ScreenPointOfColumn(*col))) continue;
    driver->Tap(ScreenPointOfColumn(*col));
    break;
  }
  EXPECT_EQ(gm.units.size(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QuickClickThenTap,
    testing::Values(QuickClick{"UnitIcon", "ScreenContainer/Game/SpawnUnitGrp/UnitIcons/0", false},
                    QuickClick{"SpeedButton", "ScreenContainer/Game/SpeedBtn", true}),
    [](const testing::TestParamInfo<QuickClick>& info) { return std::string(info.param.what); });

}  // namespace
