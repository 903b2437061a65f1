// The high-contrast switch of the settings, played by taps: it turns on at once over a placed
// battle (wider dark rims round the discs, opaque backs behind the health bars, stronger text,
// no fog even when asked for), is kept under its own key, and goes off again as it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/config/GameData.h"
#include "game/config/HighContrast.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/UIHealthBar.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/MeshRenderer.h"
#include "platform/widgets/DrawList.h"
#include "support/ShippedGame.h"

namespace {

using game::HighContrast;
using game::Unit;

const std::string kPopup = "PopupContainer/PopupSettings/";

class HighContrastTest : public testsupport::ShippedGameTest {
 protected:
  HighContrastTest() { tutorialDone = true; }

  int FreeColumn() {
    for (int i = 0; game::HexColumn* c = Battle().map->GetColumAt(i); ++i)
      if (c->dropable && !Battle().map->IsColumnBlocked(i)) return i;
    return -1;
  }
  game::ScreenGame& Screen() { return *Ui("ScreenContainer/Game")->GetComponent<game::ScreenGame>(); }

  struct Look {
    std::map<int, float> rims;        // unit id → diameter of the dark rim under its disc
    std::map<int, float> backs;       // unit id → alpha of its bar's back
    std::map<std::string, int> text;  // shown text → widest outline it is drawn with
  };
  Look Now() {
    Look look;
    for (Unit* u : Battle().UnitsInScene()) {
      const host::SceneObject* edge = u->Object().FindChild("TeamMark/Edge");
      look.rims[u->id] = edge ? edge->GetComponent<host::MeshRenderer>()->size.x : 0;
      game::UIHealthBar* bar = Screen().HealthBarOf(*u);
      widgets::Sprite* back = bar ? bar->backdrop.Get(bar->Object()) : nullptr;
      look.backs[u->id] = back ? back->color.a : -1;
    }
    for (const widgets::DrawItem& d : widgets::BuildDrawList(*rt, *testsupport::InterfaceCamera(*rt)))
      if (d.kind == widgets::DrawKind::Text) look.text[d.text] = std::max(look.text[d.text], d.outline);
    return look;
  }
  void ToggleBySettings() {
    ASSERT_TRUE(Tap("ScreenContainer/Game/SettingsBtn"));
    ASSERT_TRUE(Tap(kPopup + "Contrast/Btn"));
    ASSERT_TRUE(Tap(kPopup + "CloseBtn"));
    driver->RunFor(0.5);
  }
};

TEST_F(HighContrastTest, TheSwitchStrengthensTheMarksAtOnceAndIsKept) {
  game::GameManager& gm = Battle();
  ASSERT_NE(gm.SpawnUnit(0, FreeColumn()), nullptr);
  driver->RunFor(0.5);
  const Look plain = Now();
  ASSERT_GE(plain.rims.size(), 2u);

  ToggleBySettings();
  EXPECT_TRUE(rt->Settings().highContrast);
  EXPECT_EQ(rt->Prefs().GetString(HighContrast::KEY), "1");
  EXPECT_EQ(rt->Prefs().GetString(game::GameData::KEY).find("ontrast"), std::string::npos)
      << "kept in the progress record";
  const Look strong = Now();
  for (auto [id, rim] : plain.rims) {
    EXPECT_GT(rim, 0) << "unit " << id << " has no dark rim";
    EXPECT_GT(strong.rims.at(id), rim) << "unit " << id;
    EXPECT_LT(plain.backs.at(id), 1) << "unit " << id;
    EXPECT_EQ(strong.backs.at(id), 1) << "unit " << id;
  }
  int stronger = 0;
  for (auto [text, outline] : plain.text)
    if (strong.text.count(text) && strong.text.at(text) > outline) ++stronger;
  EXPECT_GT(stronger, 0) << "no text of the battle screen is drawn with a stronger edge";
  rt->Settings().fog = true;  // Space, as a player would ask for it
  EXPECT_FALSE(rt->Settings().FogShown());
  rt->Settings().fog = false;

  // A second tap turns it off again (SettingsRoundTripTest starts the game again in it).
  ToggleBySettings();
  EXPECT_FALSE(rt->Settings().highContrast);
  EXPECT_EQ(rt->Prefs().GetString(HighContrast::KEY), "0");
}

// What the high-contrast look does to each kind of text.
TEST(StrengthenText, EveryTextStandsOutMore) {
  struct Case {
    const char* what;
    host::Color color;
    int outline;
    int wantOutlineAtLeast;
    bool darker;  // the text itself darker
  } cases[] = {
      {"light text with an edge", {1, 1, 1, 1}, 3, 5, false},
      {"light text without one", {1, 0.9f, 0.4f, 1}, 0, 2, false},
      {"dark text on a panel", {0.17f, 0.23f, 0.29f, 1}, 0, 0, true},
  };
  for (const Case& c : cases) {
    widgets::DrawItem item;
    item.kind = widgets::DrawKind::Text;
    item.color = c.color;
    item.outline = c.outline;
    item.outlineColor = {0.06f, 0.16f, 0.29f, 1};
    item.fontSize = 30;
    widgets::StrengthenText(item);
    EXPECT_GE(item.outline, c.wantOutlineAtLeast) << c.what;
    if (c.outline > 0 || c.wantOutlineAtLeast > 0) {
      EXPECT_LT(item.outlineColor.r + item.outlineColor.g + item.outlineColor.b, 0.2f) << c.what;
    }
    if (c.darker) {
      EXPECT_LT(item.color.r + item.color.g + item.color.b, (c.color.r + c.color.g + c.color.b) / 2)
          << c.what;
    } else {
      EXPECT_EQ(item.color, c.color) << c.what;
    }
  }
}

}  // namespace
