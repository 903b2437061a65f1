/*
 * Fixes the exact text that DecimalText and GeneralText give for numbers, and which texts
 * ParseWholeNumber and ParseDecimal accept. The parsers answer bad input with an empty optional,
 * so the lists of bad texts check has_value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/records/NumberText.h"

namespace {

struct DecimalCase {
  double value;
  const char* text;
};

TEST(NumberText, DecimalsAsTheSavedFormWritesThem) {
  // Doubles are rounded to 15 significant digits, so 0.1 + 0.2 gives 0.3 and 999999999999999.9
  // rounds up to 1E+15. Among these cases the exponent form appears from 1E+15 upwards and at
  // 1E-05; whole numbers in plain form get a ".0".
  const DecimalCase cases[] = {
      {0, "0.0"},
      {1500, "1500.0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {1e20, "1E+20"},
      {1.5e20, "1.5E+20"},
      {1e15, "1E+15"},
      {123456789012345, "123456789012345.0"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999.9, "1E+15"},
      {1e100, "1E+100"},
      {0.1 + 0.2, "0.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(records::DecimalText(c.value), c.text) << c.value;
}

TEST(NumberText, FloatsUseTheirShortestForm) {
  // The float type matters: widened to double and rounded to 15 digits, 0.1f would give
  // 0.100000001490116.
  EXPECT_EQ(records::DecimalText(0.1f), "0.1");
  EXPECT_EQ(records::DecimalText(12.5f), "12.5");
  EXPECT_EQ(records::DecimalText(3.0f), "3.0");
  EXPECT_EQ(records::DecimalText(1e20f), "1E+20");
}

TEST(NumberText, GeneralTextOfSpecialValues) {
  EXPECT_EQ(records::GeneralText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(records::GeneralText(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(records::GeneralText(-0.0), "-0");
}

TEST(NumberText, WholeNumbers) {
  EXPECT_EQ(records::ParseWholeNumber("42"), 42);
  EXPECT_EQ(records::ParseWholeNumber(" -7 "), -7);
  EXPECT_EQ(records::ParseWholeNumber("+7"), 7);
  EXPECT_EQ(records::ParseWholeNumber("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // 9223372036854775808 is one more than the 64-bit maximum, so it has to be refused rather than
  // wrapped.
  for (const char* bad : {"", " ", "+", "++1", "1.0", "1e3", "12a", "9223372036854775808", "0x10"})
    EXPECT_FALSE(records::ParseWholeNumber(bad).has_value()) << bad;
}

TEST(NumberText, Decimals) {
  EXPECT_EQ(records::ParseDecimal("2.5"), 2.5);
  EXPECT_EQ(records::ParseDecimal(" -1E3 "), -1000);
  EXPECT_EQ(records::ParseDecimal(".5"), 0.5);
  EXPECT_EQ(records::ParseDecimal("Infinity"), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(*records::ParseDecimal("NaN")));
  // "1e999" is refused instead of becoming infinity, and lower-case "nan" is refused although
  // "NaN" is read.
  for (const char* bad : {"", "abc", "1.2.3", "inf", "nan", "1e", "--1", "1e999"})
    EXPECT_FALSE(records::ParseDecimal(bad).has_value()) << bad;
}

}  // namespace
