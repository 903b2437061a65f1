/*
 * Records battles through the simulate command and plays the saved replays back, comparing exit
 * status and output. A replay holds the inputs of a battle, so it is worth playing only while the
 * level and the build's arithmetic still give the same battle. The tests therefore cover which
 * changes are refused, how damaged or unsuitable files are reported, and what a failed write
 * leaves on disk. Status 2 stands for a refusal or failure throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/host/ArithmeticFingerprint.h"
#include "platform/host/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "tools/ToolAssets.h"
#include "tools/play/Replay.h"
#include "tools/play/Simulate.h"

namespace {

using testsupport::ToolAssetsTest;

// What one run left behind. The tests of accepted replays rule out only status 2, as a played
// battle may end with another status.
struct Outcome {
  int status = 0;
  std::string out, err;
};

// Both streams are captured around the call and fetched right after it. Googletest allows one
// capture per stream at a time, so this cannot be nested in another capture.
Outcome Simulate(const tools::SimulateOptions& options) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome run;
  run.status = tools::RunSimulate(options);
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

class ReplayTest : public ToolAssetsTest {
 protected:
  // Plays a drawn army on level 1 and saves its replay; the run's output.
  Outcome Record(const std::string& file, std::int64_t seed = 5, double fps = 60) {
    tools::SimulateOptions o;
    o.level = 1;
    o.seed = seed;
    o.frameRate = fps;
    o.saveReplay = file;
    return Simulate(o);
  }
  Outcome Play(const std::string& file) {
    tools::SimulateOptions o;
    // Nothing else is set, so level, seed, army and frame rate have to come from the file.
    o.replay = file;
    return Simulate(o);
  }
};

TEST_F(ReplayTest, PlaysTheRecordedBattleAgainLineForLine) {
  struct Case {
    std::int64_t seed;
    double fps;
  };
  // The second case changes both seed and frame rate, so a replay that failed to carry either
  // would be played with the wrong one.
  for (Case c : {Case{5, 60}, Case{11, 24}}) {
    SCOPED_TRACE(c.seed);
    Outcome recorded = Record(File("r.json"), c.seed, c.fps);
    ASSERT_NE(recorded.status, 2) << recorded.err;
    // Makes sure the output has the course of the battle in it, otherwise the equality below could
    // hold without comparing any moves.
    ASSERT_NE(recorded.out.find("course:"), std::string::npos);
    EXPECT_LT(Read("r.json").size(), 1000u);
    Outcome again = Play(File("r.json"));
    EXPECT_EQ(again.status, recorded.status) << again.err;
    EXPECT_EQ(again.out, recorded.out);
  }
}

TEST_F(ReplayTest, RefusesALevelThatChangedAndKeepsOneThatDidNot) {
  // The level's own offer and army, and a type that plays no part in it.
  const Json::Value level1 = Tree("Configs/level.json")[0];
  const std::string onSale = level1["units"][0].asString();
  // Looks for a type that is neither on sale in level 1 nor among its enemies. If several fit, the
  // last one is kept.
  std::string unused;
  for (const std::string& name : Tree("Configs/unit.json").getMemberNames()) {
    bool used = false;
    for (const Json::Value& t : level1["units"]) used |= t.asString() == name;
    for (const Json::Value& e : Tree("Scenes/level01.json")["enemies"]) used |= e["unit"].asString() == name;
    if (!used) unused = name;
  }
  // With an empty name the edit below would add a new entry to the unit table instead of changing
  // a type.
  ASSERT_FALSE(unused.empty());

  struct Case {
    const char* what;
    std::function<void()> edit;
    bool refused;
  };
  // The fingerprint has to follow what decides the battle, not the bytes of the files. A comment,
  // an unrelated type or the par may change, while a budget raised by 1 or an enemy moved by one
  // column is enough to refuse.
  const Case cases[] = {
      {"a comment in the scene",
       [&] { Write("Scenes/level01.json", "// a note\n" + Read("Scenes/level01.json")); }, false},
      {"a type the level does not use",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[unused]["hp"] = 1; }); }, false},
      {"the level's par",
       [&] {
         EditJson("Configs/level.json", [](Json::Value& l) {
           l[0]["par"]["army"] = "Swordsman@1";
           l[0]["par"]["health"] = 0.5;
         });
       },
       false},
      {"an enemy moved",
       [&] {
         EditJson("Scenes/level01.json",
                  [](Json::Value& s) { s["enemies"][0]["column"] = s["enemies"][0]["column"].asInt() + 1; });
       },
       true},
      {"the budget",
       [&] {
         EditJson("Configs/level.json", [](Json::Value& l) { l[0]["money"] = l[0]["money"].asInt() + 1; });
       },
       true},
      {"a type on sale",
       [&] {
         EditJson("Configs/unit.json",
                  [&](Json::Value& u) { u[onSale]["hp"] = u[onSale]["hp"].asInt() + 1; });
       },
       true},
      {"the combat timings",
       [&] { EditJson("Configs/combat.json", [](Json::Value& c) { c["attackAnimTime"][0] = 0.05; }); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the shipped files are restored to undo the previous case, the replay is
    // recorded on them, and only then is the edit made.
    CopyShipped();
    ASSERT_NE(Record(File("r.json")).status, 2);
    c.edit();
    Outcome run = Play(File("r.json"));
    if (c.refused) {
      EXPECT_EQ(run.status, 2);
      EXPECT_NE(run.err.find("level 1 has changed since this replay was recorded"), std::string::npos)
          << run.err;
      // Nothing on standard output shows that the refusal came before any of the battle was
      // reported.
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_NE(run.status, 2) << run.err;
    }
  }
}

// A replay carries how its build computes; a build that computes otherwise would play another
// battle, so it refuses before playing. Replays from before the field was kept play as ever.
TEST_F(ReplayTest, AReplayFromABuildThatComputesOtherwiseIsRefused) {
  Outcome recorded = Record(File("r.json"));
  ASSERT_NE(recorded.status, 2) << recorded.err;
  const Json::Value good = Tree("r.json");
  // Recording writes this build's own fingerprint, which is why the unedited replay would be
  // accepted.
  EXPECT_EQ(good["arithmetic"].asString(), host::ArithmeticFingerprint());
  const std::string other = "ieee754 eval0 le subnormals fused functions 0123456789abcdef";
  struct Case {
    const char* what;
    std::function<void(Json::Value&)> edit;
    bool refused;
  };
  // A missing field and a null one are treated alike, as not known, and the replay is played. Only
  // a value that is present and different is refused.
  const Case cases[] = {
      {"another build's arithmetic", [&](Json::Value& r) { r["arithmetic"] = other; }, true},
      {"recorded before builds kept it", [](Json::Value& r) { r.removeMember("arithmetic"); }, false},
      {"kept as none", [](Json::Value& r) { r["arithmetic"] = Json::nullValue; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so the edits do not add up.
    Json::Value replay = good;
    c.edit(replay);
    Write("edited.json", Json::writeString(Json::StreamWriterBuilder(), replay));
    Outcome run = Play(File("edited.json"));
    if (c.refused) {
      EXPECT_EQ(run.status, 2);
      // The whole message is compared, so it must name both fingerprints and end in a single
      // newline.
      EXPECT_EQ(run.err,
                "simulate: this replay was recorded by a build whose arithmetic differs from this one's: "
                "recorded with \"" +
                    other + "\", this build has \"" + host::ArithmeticFingerprint() +
                    "\"; it would play another battle\n");
      EXPECT_EQ(run.out, "");
    } else {
      // Here the full output must match too, as dropping the field changes nothing about the
      // battle itself.
      EXPECT_EQ(run.status, recorded.status) << run.err;
      EXPECT_EQ(run.out, recorded.out);
    }
  }
}

TEST_F(ReplayTest, ABadReplayIsOneLineOfErrorAndExitTwo) {
  ASSERT_NE(Record(File("good.json")).status, 2);
  const Json::Value good = Tree("good.json");
  struct Case {
    const char* what;
    std::function<void(Json::Value&)> edit;
    const char* says;
  };
  // Each edit spoils one field, and the error must point to it. Values are not converted: the
  // string "1" is refused for level although it reads as a number. Ranges have both ends checked,
  // so fps fails at 0 and at 1000000, its limits being 1 and 1000.
  const Case cases[] = {
      {"newer format", [](Json::Value& r) { r["format"] = 2; }, "format"},
      {"level 0", [](Json::Value& r) { r["level"] = 0; }, "level"},
      {"no such level", [](Json::Value& r) { r["level"] = 999; }, "there is no level 999"},
      {"negative seed", [](Json::Value& r) { r["seed"] = -1; }, "seed"},
      {"no frame rate", [](Json::Value& r) { r["fps"] = 0; }, "fps"},
      {"no fingerprint", [](Json::Value& r) { r.removeMember("fingerprint"); }, "fingerprint"},
      {"army of words", [](Json::Value& r) { r["army"] = "Swordsman@left"; }, "Swordsman@left"},
      {"level as text", [](Json::Value& r) { r["level"] = "one"; }, "level"},
      {"level as a number in a string", [](Json::Value& r) { r["level"] = "1"; },
       "level: the string \"1\" where a whole number is expected"},
      {"a frame rate beyond any screen", [](Json::Value& r) { r["fps"] = 1000000; },
       "fps: 1000000 is out of range (1 to 1000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json::Value bad = good;
    c.edit(bad);
    Write("bad.json", Json::writeString(Json::StreamWriterBuilder(), bad));
    Outcome run = Play(File("bad.json"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The first newline is also the last character, so the error is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // Three ways to fail before any field is looked at: an empty file, text that is not JSON, and
  // valid JSON that is not an object.
  for (const char* text : {"", "{ not json", "[1, 2]"}) {
    SCOPED_TRACE(text);
    Write("bad.json", text);
    Outcome run = Play(File("bad.json"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  Outcome missing = Play(File("none.json"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos);
}

// A replay is a few hundred bytes: one that leads to a device, a folder or a huge file is
// refused before it is read, with the reason, and the process never grows with it.
TEST_F(ReplayTest, AReplayThatIsNotAFileOfASaneSizeIsRefusedWithTheReason) {
  // Both devices give bytes without end, so reading to the end of the file would never finish. The
  // links have ordinary names, which means the check has to look at what they lead to.
  std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.json");
  std::filesystem::create_symlink("/dev/urandom", dir.Path() / "noise.json");
  std::filesystem::create_directory(dir.Path() / "folder.json");
  Write("big.json", "");
  // One byte over the limit, the smallest size that is refused: 64 MiB is 67108864 bytes, and the
  // message names 67108865.
  std::filesystem::resize_file(dir.Path() / "big.json", host::MAX_FILE_BYTES + 1);  // sparse: no disk used
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"zero.json", "a device, not a regular file"},
      {"noise.json", "a device, not a regular file"},
      {"folder.json", "a folder, not a file"},
      {"big.json", "larger than 64 MiB (67108865 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = Play(File(c.name));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "simulate: cannot read the replay " + File(c.name) + ": " + c.why + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// The replay goes beside its file and is renamed over it: a failed write leaves the old one.
TEST_F(ReplayTest, AReplayThatCannotBeWrittenSaysWhyAndLeavesTheOldOne) {
  ASSERT_NE(Record(File("r.json")).status, 2);
  const std::string before = Read("r.json");
  std::filesystem::create_directory(dir.Path() / "folder.json");
  const struct {
    std::string file;
    const char* why;
  } cases[] = {
      {"/dev/full", "cannot write (No space left on device)"},
      {File("folder.json"), "a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Outcome run = Record(c.file);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "simulate: " + c.file + ": " + c.why + "\n");
    // A run that cannot keep its replay prints no battle either, so it is not taken for a success.
    EXPECT_EQ(run.out, "");
  }
  // The disk fills up while the replay is written (the test's captured output is a file too).
  std::string error;
  // The replay is taken from the text already saved, so SaveReplay can be called by itself and the
  // size limit need not surround a whole run.
  std::optional<tools::Replay> replay = tools::ParseReplay(before, "r.json", error);
  ASSERT_TRUE(replay) << error;
  // The names in the folder, taken before and after the failed save, to reveal a partly written
  // file left next to the replay.
  auto names = [&] {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      out.insert(entry.path().filename().string());
    return out;
  };
  const std::set<std::string> namesBefore = names();
  {
    // 16 bytes are fewer than any replay needs, so the write fails partway. The block ends the
    // limit before the checks that follow.
    testsupport::FileSizeLimit disk(16);
    EXPECT_FALSE(tools::SaveReplay(*replay, File("r.json"), error));
  }
  EXPECT_EQ(error, File("r.json") + ": cannot write (File too large)");
  // The old text is intact because the failure came before the rename that would have replaced it.
  EXPECT_EQ(Read("r.json"), before);
  EXPECT_EQ(names(), namesBefore) << "nothing left beside";
}

}  // namespace
