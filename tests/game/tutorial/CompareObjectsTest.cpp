/*
 * Pins how a loosely typed field value is ordered against an int as -1, 0 or 1, when that
 * comparison throws instead, and how a step's position is found from its id.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/config/Money.h"
#include "game/config/TutorialConfig.h"
#include "platform/records/FieldPath.h"

namespace {

using game::TutorialConfig;
using records::FieldValue;

FieldValue Scalar(records::LooseValue v) {
  return {FieldValue::Kind::Scalar, std::move(v), 0};
}

// A missing value counts as 0, so it lies below 5 and above -2. An enum goes by its number: Ally
// is 1 and therefore below 2.
TEST(CompareObjects, ComparesNoneIntegersEnumsAndWholeDecimalsByValue) {
  struct Case {
    const char* what;
    FieldValue a;
    int b;
    int want;
  };
  const Case cases[] = {
      {"none vs 0", FieldValue{}, 0, 0},
      {"none vs 5", FieldValue{}, 5, -1},
      {"none vs -2", FieldValue{}, -2, 1},
      {"int 7 vs 5", Scalar(std::int32_t{7}), 5, 1},
      {"int -1 vs 0", Scalar(std::int32_t{-1}), 0, -1},
      {"64-bit 5 vs 5", Scalar(std::int64_t{5}), 5, 0},
      {"64-bit beyond 32 bits", Scalar(std::int64_t{5'000'000'000}), 5, 1},
      {"64-bit far below", Scalar(std::int64_t{-5'000'000'000}), -5, -1},
      {"enum Enemy vs 2", Scalar(records::EnumValue{2, "TeamEnum", "Enemy"}), 2, 0},
      {"enum Ally vs 2", Scalar(records::EnumValue{1, "TeamEnum", "Ally"}), 2, -1},
      {"whole float", Scalar(3.0f), 3, 0},
      {"whole double", Scalar(4.0), 3, 1},
      {"list count ends as an int", FieldValue::Int(2), 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TutorialConfig::CompareObjects(c.a, c.b), c.want) << c.what;
}

// The held type decides, not the content's look: the string "7" throws although it spells a
// number, and so does a list, even with 3 as its count.
TEST(CompareObjects, ValuesWithoutAWholeNumberTextCannotBeCompared) {
  const FieldValue cases[] = {
      Scalar(std::string("7")),
      Scalar(true),
      Scalar(2.5f),
      Scalar(records::DateTime{}),
      {FieldValue::Kind::Record, {}, 0},
      {FieldValue::Kind::List, {}, 3},
  };
  for (const FieldValue& a : cases) EXPECT_THROW(TutorialConfig::CompareObjects(a, 0), game::CompareError);
}

// 1.5 k counts as 1500 and so exceeds 1000.
TEST(CompareObjects, MoneyComparesByItsWholeAmount) {
  EXPECT_EQ(TutorialConfig::CompareObjects(game::Money(1.5, game::Currency::k), 1000), 1);
  EXPECT_EQ(TutorialConfig::CompareObjects(game::Money(1, game::Currency::k), 1000), 0);
  EXPECT_EQ(TutorialConfig::CompareObjects(game::Money(999, game::Currency::none), 1000), -1);
}

// "a" stands at 0 and 2 and the lower position wins; case matters, so "B" is 3, not 1.
TEST(TutorialScript, GetIndexFindsTheFirstStepWithTheExactId) {
  TutorialConfig script;
  for (const char* id : {"a", "b", "a", "B"}) script.steps.emplace_back().id = id;
  EXPECT_EQ(script.GetIndex("a"), 0);
  EXPECT_EQ(script.GetIndex("B"), 3);
  EXPECT_EQ(script.GetIndex("c"), -1);
  EXPECT_EQ(script.GetIndex(""), -1);
}

}  // namespace
