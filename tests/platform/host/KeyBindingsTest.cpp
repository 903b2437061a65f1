// The player's own keys: what a rebinding takes and refuses, which key makes what afterwards,
// and the stored text, read back or refused whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/host/KeyBindings.h"

namespace {

using host::Key;
using host::KeyBindings;

// Defaults as a front end's table would give them.
KeyBindings WithDefaults() {
  KeyBindings k;
  // Only these six actions get defaults. Save, Undo and Faster, used further down, have none here.
  k.SetDefaults(Key::Next, {{"Tab"}, "Back"});
  k.SetDefaults(Key::Previous, {{"Shift+Tab"}, ""});
  k.SetDefaults(Key::Start, {{"S"}, "Y"});
  // Two default names for one action: binding Recall to either of them gives the defaults back,
  // and binding it to anything else replaces both.
  k.SetDefaults(Key::Recall, {{"Delete", "Backspace"}, "X"});
  k.SetDefaults(Key::Space, {{"Space"}, ""});
  k.SetDefaults(Key::Digit1, {{"1", "Keypad 1"}, ""});
  return k;
}

TEST(KeyBindingsTest, ABindingTakesAFreeKeyAndRefusesOneInUse) {
  struct Case {
    const char* what;
    Key action;
    std::string key;
    bool taken;
    std::string custom;  // the action's own key afterwards
  };
  const Case cases[] = {
      {"a free key", Key::Start, "G", true, "G"},
      {"another action's default key", Key::Start, "Tab", false, ""},
      {"a key of the game's own (the fog's Space)", Key::Start, "Space", false, ""},
      {"a unit's digit", Key::Recall, "1", false, ""},
      {"an action that is not the player's", Key::Save, "G", false, ""},
      {"no name", Key::Start, "", false, ""},
      {"one of its own defaults: the defaults again", Key::Recall, "Backspace", true, ""},
  };
  for (const Case& c : cases) {
    // Each row starts from fresh bindings. "G" is asked for in more than one row, so with a shared
    // set the outcome would depend on the order of the rows.
    KeyBindings k = WithDefaults();
    EXPECT_EQ(k.Bind(c.action, c.key), c.taken) << c.what;
    // Success does not mean that there is an own key: Recall on "Backspace" returns true, yet
    // Custom stays empty, just as after a refusal.
    EXPECT_EQ(k.Custom(c.action), c.custom) << c.what;
  }
  // A key another action was given, and the default of an action that has moved on.
  KeyBindings k = WithDefaults();
  // This has to come first: it makes "G" taken and "S" free for the checks on Recall below.
  ASSERT_TRUE(k.Bind(Key::Start, "G"));
  EXPECT_FALSE(k.Bind(Key::Recall, "G"));
  EXPECT_EQ(k.ActionOf("G", Key::Recall), Key::Start);
  EXPECT_TRUE(k.Bind(Key::Recall, "S")) << "S is free once Start has G";
  // The own key stands in for the whole default list, so "Delete" and "Backspace" are gone. Next
  // was not rebound and still lists its default.
  EXPECT_EQ(k.KeysOf(Key::Recall), std::vector<std::string>{"S"});
  EXPECT_EQ(k.KeysOf(Key::Next), std::vector<std::string>{"Tab"});
}

TEST(KeyBindingsTest, AReboundActionComesFromItsNewKeyAlone) {
  KeyBindings k = WithDefaults();
  ASSERT_TRUE(k.Bind(Key::Start, "G"));
  ASSERT_TRUE(k.Bind(Key::Next, "N"));
  struct Case {
    const char* key;
    // byDefault goes into Resolve as the action the pressed key would make without rebindings;
    // made is what must come out, with nullopt for no action.
    std::optional<Key> byDefault, made;
  };
  // The key's name alone cannot decide. "Tab" makes nothing when it arrives as Next, which has
  // moved to "N", but still makes Previous when it arrives as Previous. An empty name passes its
  // default action through.
  const Case cases[] = {
      {"G", std::nullopt, Key::Start},       {"S", Key::Start, std::nullopt},
      {"N", std::nullopt, Key::Next},        {"Tab", Key::Next, std::nullopt},
      {"Tab", Key::Previous, Key::Previous},                              // Shift+Tab
      {"Delete", Key::Recall, Key::Recall},  {"", Key::Undo, Key::Undo},  // Ctrl+Z
  };
  for (const Case& c : cases) EXPECT_EQ(k.Resolve(c.key, c.byDefault), c.made) << c.key;
  k.ResetAll();
  EXPECT_EQ(k.Resolve("S", Key::Start), Key::Start);
  EXPECT_EQ(k.Resolve("G", std::nullopt), std::nullopt);
}

TEST(KeyBindingsTest, TheStoredTextReadsBackOrIsRefusedWhole) {
  KeyBindings k = WithDefaults();
  ASSERT_TRUE(k.Bind(Key::Start, "G"));
  ASSERT_TRUE(k.Bind(Key::Faster, "="));  // a key named like the text's own separator
  ASSERT_TRUE(k.Bind(Key::Recall, "Right Shift"));
  // No defaults are set on this one, so the comparison below is of own keys only.
  KeyBindings back;
  std::string why;
  ASSERT_TRUE(back.Parse(k.Text(), why)) << why << " in " << k.Text();
  // Going through all rebindable actions also catches a key that turns up on an action that was
  // never bound.
  for (Key a : host::kRebindable) EXPECT_EQ(back.Custom(a), k.Custom(a)) << host::ActionName(a);

  struct Case {
    const char* text;
    const char* why;  // "" when it reads
  };
  // Save is a real action but not a rebindable one, and gets the same answer as an unknown word.
  // An overlong name and one with a tab inside are answered like an empty one.
  const Case cases[] = {
      {"", ""},
      {"Start=G\nBack=Q", ""},
      {"Start=G\n", ""},
      {"Start", "\"Start\" is not action=key"},
      {"Jump=J", "no action is called \"Jump\""},
      {"Save=K", "no action is called \"Save\""},
      {"Start=", "Start has no key name"},
      {"Start=G\nStart=H", "Start is given twice"},
      {"Start=G\nRecall=G", "\"G\" is given to two actions"},
      {"Start=a very long name that no key has ever had", "Start has no key name"},
      {"Start=G\tH", "Start has no key name"},
  };
  for (const Case& c : cases) {
    KeyBindings b;
    // An earlier binding gives a refused text something to lose, which the last check looks for.
    ASSERT_TRUE(b.Bind(Key::Next, "N"));
    std::string said;
    // An empty reason in the table means that Parse must return true, and the next check then
    // wants said to be still empty.
    EXPECT_EQ(b.Parse(c.text, said), *c.why == '\0') << c.text;
    EXPECT_EQ(said, c.why) << c.text;
    if (*c.why) {
      EXPECT_EQ(b.Custom(Key::Next), "N") << c.text << ": a refused text changes nothing";
    }
  }
}

}  // namespace
