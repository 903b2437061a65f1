/*
 * Sends requests, progress and answers of a search through their text form and back. Each test
 * writes a message with one function and reads it with its partner, or hands the reader broken
 * text. The progress and answer readers return whether a line is of their kind, not whether it is
 * sound: a damaged answer still returns true and carries the damage in the result's error.
 */
#include <gtest/gtest.h>

#include "tools/solve/SolveMessages.h"

namespace {

TEST(SolveMessagesTest, ARequestReadsBackWhole) {
  game::SolveRequest request;
  request.level = 12;
  request.budget = 40;
  // It also needs more than the 53 bits a double holds exactly, so a reader that went through
  // either type would change the seed.
  request.seed = 0xfedcba9876543210ull;  // past a signed 64-bit number
  request.battles = 2500;
  request.seconds = 7.5;
  request.jobs = 3;
  request.byHealth = true;
  // The first text mixes escaped quotes with real line breaks, and the second is empty: an empty
  // text must come back as an entry, not vanish.
  request.texts = {{"Scenes/level12.json", "{\n  \"a\": \"quote \\\" and\nline\"\n}"},
                   {"Configs/level.json", ""}};
  std::string error;
  const std::optional<game::SolveRequest> back = tools::ReadRequestText(tools::RequestText(request), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, 12);
  EXPECT_EQ(back->budget, 40);
  EXPECT_EQ(back->seed, request.seed);
  EXPECT_EQ(back->battles, 2500);
  EXPECT_DOUBLE_EQ(back->seconds, 7.5);
  EXPECT_EQ(back->jobs, 3);
  EXPECT_TRUE(back->byHealth);
  EXPECT_EQ(back->texts, request.texts);
}

TEST(SolveMessagesTest, ARequestThatDoesNotReadSaysWhy) {
  // In turn: no text, a list where an object is due, a word where a number is due, and an object
  // cut short.
  for (const char* text : {"", "[1, 2]", "{ \"level\": \"one\" }", "{ \"level\": 1, "}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(tools::ReadRequestText(text, error));
    EXPECT_NE(error, "");
  }
}

TEST(SolveMessagesTest, ProgressLinesReadBackAndNothingElseIsOne) {
  double share = 0;
  long battles = 0;
  // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, so a writer that rounded to 0.3 would
  // fail the exact comparison.
  ASSERT_TRUE(tools::ReadProgressLine(tools::ProgressLine(0.1 + 0.2, 17), share, battles));
  EXPECT_EQ(share, 0.1 + 0.2) << "the shortest text that reads back as the same double";
  EXPECT_EQ(battles, 17);
  // Answer lines and lines with the right letter but missing or unreadable fields are all refused.
  for (const char* line : {"R 1 10 4 0 0 Archer@3", "E no level", "P", "P half 3", ""})
    EXPECT_FALSE(tools::ReadProgressLine(line, share, battles)) << line;
}

// The defaults describe an empty result, so an error case passes only its text and thereby demands
// that every other field reads back untouched.
game::SolveResult Result(std::string error, bool found = false, std::vector<game::SolveUnit> army = {},
                         int cost = 0, long battles = 0, bool exhausted = false, bool cancelled = false,
                         double health = 0) {
  game::SolveResult r;
  r.error = std::move(error);
  r.found = found;
  r.army = std::move(army);
  r.cost = cost;
  r.battles = battles;
  r.exhausted = exhausted;
  r.cancelled = cancelled;
  r.health = health;
  return r;
}

TEST(SolveMessagesTest, AnswersReadBackAsTheResultTheyReport) {
  struct Case {
    const char* name;
    tools::SolveReport report;
    bool cancelled;
    game::SolveResult expected;
  };
  tools::SolveReport win;
  win.found = true;
  win.cost = 26;
  win.battles = 240;
  win.exhausted = true;
  win.army = {{"Archer", 12}, {"Knight", 3}};
  // The par's search: the share of health kept, to the last bit, as the par is written from it.
  tools::SolveReport healthiest = win;
  healthiest.health = 0.1 + 0.6;
  tools::SolveReport none;
  none.battles = 7;
  tools::SolveReport failed;
  // A line break inside the error would split the answer in two, so the writer turns it into a
  // space, as the expected text shows.
  failed.error = "Scenes/level03.json: member map:\nmissing";
  const Case cases[] = {
      {"a win", win, false, Result("", true, {{"Archer", 12}, {"Knight", 3}}, 26, 240, true)},
      {"the healthiest win", healthiest, false,
       Result("", true, {{"Archer", 12}, {"Knight", 3}}, 26, 240, true, false, 0.1 + 0.6)},
      {"none found, cancelled", none, true, Result("", false, {}, 0, 7, false, true)},
      {"an error over two lines", failed, false, Result("Scenes/level03.json: member map: missing")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = tools::AnswerLine(c.report, c.cancelled);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    game::SolveResult got;
    // The writer ends the line with its break, while the reader takes the line without it.
    ASSERT_TRUE(tools::ReadAnswerLine(line.substr(0, line.size() - 1), got));
    EXPECT_EQ(got.error, c.expected.error);
    EXPECT_EQ(got.found, c.expected.found);
    EXPECT_EQ(got.army, c.expected.army);
    EXPECT_EQ(got.cost, c.expected.cost);
    EXPECT_EQ(got.battles, c.expected.battles);
    EXPECT_EQ(got.exhausted, c.expected.exhausted);
    EXPECT_EQ(got.cancelled, c.expected.cancelled);
    EXPECT_EQ(got.health, c.expected.health);
  }
}

TEST(SolveMessagesTest, AnAnswerThatDoesNotReadIsAnError) {
  // The first line lacks fields, the second has a unit with no column, and the third has a word in
  // place of a number.
  for (const char* line : {"R 1 10", "R 1 10 4 0 0 Archer", "R x 10 4 0 0 -"}) {
    SCOPED_TRACE(line);
    game::SolveResult got;
    // Set beforehand to show that a bad line clears a result that held a win.
    got.found = true;
    // Returning true matters to a caller that steps until an answer comes: with false it would go
    // on waiting.
    ASSERT_TRUE(tools::ReadAnswerLine(line, got));
    EXPECT_NE(got.error.find("does not read"), std::string::npos) << got.error;
    EXPECT_FALSE(got.found);
  }
  game::SolveResult got;
  EXPECT_FALSE(tools::ReadAnswerLine("P 0.5 3", got)) << "progress is not an answer";
}

}  // namespace
