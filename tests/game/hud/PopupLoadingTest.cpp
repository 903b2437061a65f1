// The loading popup: a tip from the configuration, an optional background colour and cycling
// texts, and what it does with arguments and tips it cannot use.
#include <set>

#include "game/hud/PopupFixture.h"
#include "game/hud/PopupLoading.h"
#include "platform/host/Log.h"
#include "platform/widgets/Sprite.h"

namespace {

using game::PopupLoading;

// Each test opens the popup with some arguments and reads its labels and background colour from
// the interface. Tips come from the configuration, which a test replaces before opening the popup,
// since the tip is chosen from what is loaded at that moment. Texts cycle on game time, so the
// tests set the frame length and run for a given number of seconds. A popup is cleared and a frame
// stepped before the next is opened, because the lookups go by path.
constexpr const char* kTip = "UIRoot/PopupContainer/PopupLoading/Tip";
constexpr const char* kTitle = "UIRoot/PopupContainer/PopupLoading/Title";

class PopupLoadingTest : public popuptest::PopupTest {
 protected:
  host::Color Background() const {
    // Works only while the popup is open: the lookup is used without a null check.
    return rt->Find("UIRoot/PopupContainer/PopupLoading/BlackSprite")->GetComponent<widgets::Sprite>()->color;
  }
};

TEST_F(PopupLoadingTest, ShowsOneOfTheConfiguredTipsInItsLanguage) {
  Configure({{"Configs/tips", R"(["tip_a", "tip_b"])"}});
  Boot();
  std::set<std::string> seen;
  // If both tips are equally likely, 40 openings miss one of them about twice in 2^40 runs.
  for (int i = 0; i < 40; ++i) {
    Open<PopupLoading>({});
    // The key is compared and not the shown text, so the made-up tips need no translation.
    seen.insert(rt->Find(kTip)->GetComponent<widgets::Label>()->key);
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"tip_a", "tip_b"}));
}

TEST_F(PopupLoadingTest, ATipShowsItsTextAndAnUntranslatedOneItsKey) {
  Configure({{"Configs/tips", R"(["tip_fastest_first"])"}});
  Boot();
  Open<PopupLoading>({});
  EXPECT_EQ(Shown(kTip), english.Get("tip_fastest_first", false));
  // The configuration can be replaced while the game runs; the next popup opened picks from the
  // new list.
  Configure({{"Configs/tips", R"(["tip_nobody_wrote"])"}});
  game::GUIManager::instance->ClearPopups(false);
  driver->Step();
  Open<PopupLoading>({});
  EXPECT_EQ(Shown(kTip), "tip_nobody_wrote");
}

TEST_F(PopupLoadingTest, WithNoTipsThereIsNoTipLine) {
  Configure({{"Configs/tips", "[]"}});
  Boot();
  host::LogCapture log;
  ASSERT_NE(Open<PopupLoading>({}), nullptr);
  // An empty list takes away only the tip line. The title stays, and nothing is logged as an
  // error.
  EXPECT_EQ(rt->Find(kTip), nullptr);
  EXPECT_NE(rt->Find(kTitle), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PopupLoadingTest, NoArgumentsKeepTheTemplatesLook) {
  Boot();
  // The lambda opens the popup and reads its colour in one go; that same popup stays open for the
  // checks below.
  const host::Color templateColour = [&] {
    Open<PopupLoading>({});
    return Background();
  }();
  EXPECT_EQ(Shown(kTitle), english.Get("loading_title", false));
  // Two seconds would cover four changes at the usual 0.5 s, so a cycle started by mistake would
  // be noticed.
  driver->RunFor(2);
  EXPECT_EQ(Shown(kTitle), english.Get("loading_title", false));
  EXPECT_EQ(Background(), templateColour);
}

TEST_F(PopupLoadingTest, ArgumentsColourTheBackgroundAndCycleTexts) {
  Boot();
  const host::Color red{1, 0, 0, 1};
  PopupLoading* p = Open<PopupLoading>({red, std::vector<game::PopupArg>{"a", "b", "c"}});
  EXPECT_EQ(Background(), red);
  // Every 0.5 s of game time the next text, back to the first after the last.
  std::vector<std::string> shown;
  driver->SetDt(0.1f);
  // The title is read at about 0, 0.5, 1 and 1.5 s, giving a, b, c and then a again.
  for (int i = 0; i < 4; ++i) {
    shown.push_back(Shown(kTitle));
    driver->RunFor(0.5);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
  // A new cycle replaces the old one rather than running beside it.
  p->SetTextAnim({"x", "y"}, 1);
  // The first text appears within the call, before any frame has run.
  EXPECT_EQ(Shown(kTitle), "x");
  // Just past the new period of 1 s, so exactly one change is due. An old 0.5 s cycle still
  // running would have changed the title as well.
  driver->RunFor(1.05);
  EXPECT_EQ(Shown(kTitle), "y");
  EXPECT_EQ(p->TextIndex(), 1);
}

TEST_F(PopupLoadingTest, ArgumentsItCannotUseAreLoggedOnceAndSkipped) {
  struct Case {
    const char* name;
    game::PopupArgs args;
    bool coloured;
    std::vector<std::string> texts;  // cycled, in order
    size_t errors;
  };
  const host::Color blue{0, 0, 1, 1};
  // Each argument is judged by itself: a bad colour or list is skipped and the rest still applies.
  // In the mixed list only the 3 is dropped, leaving "a" and "b". Empty `texts` skips the title
  // checks, while {""} expects a blank title.
  const Case cases[] = {
      {"colour only", {blue}, true, {}, 0},
      {"not a colour", {"blue"}, false, {}, 1},
      {"not a list", {blue, "a"}, true, {}, 1},
      {"a list with a number in it", {blue, std::vector<game::PopupArg>{"a", 3, "b"}}, true, {"a", "b"}, 1},
      {"an empty list", {blue, std::vector<game::PopupArg>{}}, true, {""}, 0},
      {"three arguments", {blue, std::vector<game::PopupArg>{"a"}, true}, true, {"a"}, 1},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::LogCapture log;
    ASSERT_NE(Open<PopupLoading>(c.args), nullptr);
    // Compares two truths, so a background that turned blue when it should not have fails too.
    EXPECT_EQ(Background() == blue, c.coloured);
    if (!c.texts.empty()) {
      driver->SetDt(0.1f);
      for (const std::string& t : c.texts) {
        EXPECT_EQ(Shown(kTitle), t);
        driver->RunFor(0.5);
      }
      // One more period after the last text leads back to the first; a single text simply stays.
      EXPECT_EQ(Shown(kTitle), c.texts[0]);
    }
    // Counted after the cycling, so an error repeated at each change of text would show up here.
    EXPECT_EQ(log.Errors().size(), c.errors);
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();
  }
}

TEST_F(PopupLoadingTest, EveryShippedTipIsWrittenInEveryLanguage) {
  // Keeps the loops below from passing on an empty list. SetUp has already loaded the shipped
  // tips, so no Boot is needed.
  ASSERT_GE(game::ConfigsManager::tips.size(), 20u);
  for (const std::string& language : widgets::AvailableLanguages()) {
    SCOPED_TRACE(language);
    widgets::LocalizationTable table;
    ASSERT_TRUE(table.Load(language));
    for (const std::string& tip : game::ConfigsManager::tips) EXPECT_TRUE(table.Has(tip)) << tip;
  }
}

}  // namespace
