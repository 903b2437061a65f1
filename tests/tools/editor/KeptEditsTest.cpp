// Unsaved edits outlive the editor: a quit nobody answered (a SIGTERM: the window loop quits the
// runtime) or a save that fails keeps them outside the resources, and the next edit of the level
// offers them back. Saving or dropping them removes the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/host/Log.h"
#include "tools/editor/EditorFixture.h"
#include "tools/editor/KeptEdits.h"

namespace game::editor {
namespace {

constexpr const char* kQuestion = "EditorRoot/PopupContainer/PopupQuestion/";

class KeptEditsTest : public EditorTest {
 protected:
  std::filesystem::path Folder() const { return dir.Path() / "player-data" / "unsaved"; }
  std::filesystem::path KeptFile(int number) const { return KeptEditsFile(Folder(), number); }
  EditLevel Saved(int number) {
    std::string error;
    auto level = LoadEditLevel(number, error);
    EXPECT_TRUE(level) << error;
    return level ? *level : EditLevel{};
  }
  void Open(int number) {
    StartEditor(number < 0 ? NewEditLevel(2, {30, {"Swordsman"}}) : Saved(number), number, Folder());
  }
  void Answer(const char* button) {
    ASSERT_TRUE(testsupport::TapObject(*driver, std::string(kQuestion) + button))
        << button << " is not drawn";
    driver->RunFor(0.5);
  }
  bool Asking() { return rt->Find(std::string(kQuestion) + "CancelBtn") != nullptr; }
  // Level 3 with one column raised, quit as a SIGTERM quits it.
  EditLevel EditAndQuitUnasked() {
    Open(2);
    TapColumn(0);
    EXPECT_TRUE(editor->Editor().Dirty());
    const EditLevel edited = Level();
    rt->Quit();
    return edited;
  }
};

TEST_F(KeptEditsTest, AQuitNobodyAnsweredKeepsTheEditsForTheNextEdit) {
  const EditLevel edited = EditAndQuitUnasked();
  EXPECT_EQ(editor->KeptOnQuit(), KeptFile(2));
  ASSERT_TRUE(std::filesystem::exists(KeptFile(2)));
  std::string error;
  auto kept = ReadKeptEdits(KeptFile(2), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->level, edited);
  EXPECT_EQ(kept->levelNumber, 2);
  EXPECT_NE(Saved(2), edited) << "nothing was written to the resources";

  // The next edit of level 3 asks; Restore brings the edits back, not saved yet.
  Open(2);
  ASSERT_TRUE(Asking());
  Answer("FirstBtn");
  EXPECT_EQ(Level(), edited);
  EXPECT_TRUE(editor->Editor().Dirty());
  EXPECT_TRUE(std::filesystem::exists(KeptFile(2))) << "kept until saved: a second kill loses nothing";
  Tap("Bar/Undo");
  EXPECT_EQ(Level(), Saved(2));
  Tap("Bar/Redo");
  Tap("Bar/Save");
  EXPECT_EQ(Saved(2), edited);
  EXPECT_FALSE(std::filesystem::exists(KeptFile(2)));

  // Nothing kept, nothing asked.
  Open(2);
  EXPECT_FALSE(Asking());
}

TEST_F(KeptEditsTest, EachAnswerToTheOfferDoesWhatItSays) {
  struct Case {
    const char* button;
    bool restored;
    bool fileStays;
  };
  const Case cases[] = {{"FirstBtn", true, true}, {"SecondBtn", false, false}, {"CancelBtn", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const EditLevel edited = EditAndQuitUnasked();
    Open(2);
    ASSERT_TRUE(Asking());
    // Keys edit nothing while it asks.
    driver->PressKey(host::Key::Save);
    driver->Step();
    EXPECT_TRUE(std::filesystem::exists(KeptFile(2)));
    Answer(c.button);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Level(), c.restored ? edited : Saved(2));
    EXPECT_EQ(editor->Editor().Dirty(), c.restored);
    EXPECT_EQ(std::filesystem::exists(KeptFile(2)), c.fileStays);
    EXPECT_EQ(Text("Status"), editor->Status());
    StopEditor();
    DropKeptEdits(KeptFile(2));
  }
}

TEST_F(KeptEditsTest, AnAnsweredCloseKeepsNothing) {
  struct Case {
    const char* what;
    const char* button;  // the answer to "save before closing?"; none: nothing to ask
    bool edit;
  };
  const Case cases[] = {
      {"saved", "FirstBtn", true}, {"not saved", "SecondBtn", true}, {"no edits", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(KeepEdits(KeptFile(2), Saved(2), 2), "");  // from an earlier session, declined later
    Open(2);
    Answer("CancelBtn");
    if (c.edit) TapColumn(0);
    EXPECT_EQ(rt->AskToQuit(), c.button == nullptr);
    if (c.button) {
      driver->RunFor(0.5);
      Answer(c.button);
    } else {
      rt->Quit();
    }
    EXPECT_TRUE(rt->QuitRequested());
    EXPECT_EQ(editor->KeptOnQuit(), std::filesystem::path());
    // "Don't save" and a save both settle the level: what an earlier session kept goes too.
    EXPECT_EQ(std::filesystem::exists(KeptFile(2)), !c.edit);
    StopEditor();
    DropKeptEdits(KeptFile(2));
    CopyShipped();
  }
}

TEST_F(KeptEditsTest, ASaveThatFailsSaysWhyInTheLogAndKeepsTheEdits) {
  Open(2);
  TapColumn(0);
  const EditLevel edited = Level();
  // The scene's file cannot be written beside itself: a folder stands where its text would go.
  const std::string scene = LevelSceneFiles()[2];
  std::filesystem::create_directories(dir.Path() / fmt::format("{}.saving-{}", scene, getpid()));
  host::LogCapture log;
  Tap("Bar/Save");
  EXPECT_TRUE(editor->Editor().Dirty());
  EXPECT_NE(Saved(2), edited);
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string line = log.Errors()[0];
  EXPECT_NE(line.find(scene + ": cannot write"), std::string::npos) << line;
  EXPECT_NE(line.find(KeptFile(2).string()), std::string::npos) << line;
  EXPECT_NE(editor->Status().find("Not saved: " + scene + ": cannot write"), std::string::npos)
      << editor->Status();
  EXPECT_NE(editor->Status().find("kept"), std::string::npos) << editor->Status();
  EXPECT_EQ(Text("Status"), editor->Status());
  std::string error;
  auto kept = ReadKeptEdits(KeptFile(2), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->level, edited);
}

// Where saves fail, closing offers to keep the edits instead: the way out that loses nothing.
TEST_F(KeptEditsTest, ClosingWhereSavesFailOffersToKeepTheEdits) {
  struct Case {
    const char* button;
    bool kept;
  };
  for (const Case& c : {Case{"FirstBtn", true}, Case{"SecondBtn", false}}) {
    SCOPED_TRACE(c.button);
    Open(2);
    TapColumn(0);
    const std::string scene = LevelSceneFiles()[2];
    std::filesystem::create_directories(dir.Path() / fmt::format("{}.saving-{}", scene, getpid()));
    Tap("Bar/Save");
    TapColumn(1);  // more edits after the failed save
    const EditLevel edited = Level();
    EXPECT_FALSE(rt->AskToQuit());
    driver->RunFor(0.5);
    auto* label = rt->Find(std::string(kQuestion) + "FirstBtn/Label")->GetComponent<widgets::Label>();
    EXPECT_EQ(label->key, "btn_keep");
    Answer(c.button);
    EXPECT_TRUE(rt->QuitRequested());
    EXPECT_EQ(std::filesystem::exists(KeptFile(2)), c.kept);
    if (c.kept) {
      std::string error;
      auto kept = ReadKeptEdits(KeptFile(2), error);
      ASSERT_TRUE(kept) << error;
      EXPECT_EQ(kept->level, edited);
    }
    StopEditor();
    DropKeptEdits(KeptFile(2));
    CopyShipped();
  }
}

TEST_F(KeptEditsTest, ANewLevelIsKeptUntilItIsSavedUnderItsNumber) {
  Open(-1);
  TapColumn(4);
  const EditLevel edited = Level();
  const float fitted = rt->MainCamera()->orthographicSize;
  rt->Quit();
  EXPECT_EQ(editor->KeptOnQuit(), KeptFile(-1));

  // Offered to the next new level, of whatever size: restored, the view fits the kept one.
  StartEditor(NewEditLevel(5, {30, {"Swordsman"}}), -1, Folder());
  ASSERT_TRUE(Asking());
  Answer("FirstBtn");
  EXPECT_EQ(Level(), edited);
  EXPECT_FLOAT_EQ(rt->MainCamera()->orthographicSize, fitted);
  const int levels = static_cast<int>(LevelSceneFiles().size());
  Tap("Bar/Save");
  EXPECT_EQ(editor->LevelNumber(), levels);
  EXPECT_FALSE(std::filesystem::exists(KeptFile(-1)));
  EXPECT_FALSE(std::filesystem::exists(KeptFile(levels)));
}

TEST_F(KeptEditsTest, KeptEditsThatDoNotReadAreLeftAndSaidSo) {
  std::filesystem::create_directories(Folder());
  for (const char* text : {"{ not json", R"({"level": 3, "entry": "{}", "scene": "{ \"map\": 1 }"})", "[]"}) {
    SCOPED_TRACE(text);
    { std::ofstream(KeptFile(2), std::ios::binary) << text; }
    host::LogCapture log;
    Open(2);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(KeptFile(2)));
  }
}

}  // namespace
}  // namespace game::editor
