// The standard library's floating-point <charconv> and the fmt/strtod path the web build takes
// must give the same digits and the same values: the saved texts are the same in both builds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/host/FloatText.h"
#include "platform/records/NumberText.h"

namespace {

// Includes the smallest subnormal (5e-324), the largest finite value, both sides of the border
// between normal and subnormal, and both zeros. 2.5, 9.5 and 0.125 are held exactly, so cutting
// them short gives true ties: 2.5 with no decimals lies midway between 2 and 3. 9007199254740993
// is 2^53 + 1, which a double cannot hold.
const double kHardDoubles[] = {0.1,
                               1e-7,
                               5e-324,
                               1.7976931348623157e308,
                               0.30000000000000004,
                               2.5,
                               -0.0,
                               0.0,
                               1e21,
                               123456789012345680.0,
                               2.2250738585072014e-308,
                               2.225073858507201e-308,
                               9007199254740993.0,
                               0.5,
                               1.005,
                               999999999999999.9,
                               1e15,
                               1e-5,
                               1.0 / 3,
                               2.0 / 3,
                               -1e100,
                               4.35,
                               0.125,
                               1e23,
                               8.41e21,
                               5e-310,
                               123.456,
                               1e-300,
                               0.000123456789,
                               9.5,
                               99.995};

// The same kinds of edge for float: smallest subnormal, largest finite, smallest normal, and
// 16777217, which is 2^24 + 1 and is stored as 16777216.
const float kHardFloats[] = {0.1f,          1e-7f, 1e-45f, 3.4028235e38f, 1.17549435e-38f,
                             2.5f,          -0.0f, 0.0f,   1e21f,         16777216.0f,
                             16777217.0f,   0.3f,  12.5f,  1e20f,         123.456f,
                             7.038531e-26f, 3.0f,  1e-5f,  8.589973e9f,   0.33333334f};

// Returns 2n values: n from random bit patterns, which spread over the whole range of exponents,
// then n of everyday size. The fixed seed makes a failure repeatable.
std::vector<double> RandomDoubles(size_t n) {
  std::mt19937_64 rng(20240607);
  std::vector<double> out;
  while (out.size() < n) {
    double d = std::bit_cast<double>(rng());
    // Patterns that are infinite or not a number are dropped and drawn again, which is why the
    // loop counts the output and not the draws.
    if (std::isfinite(d)) out.push_back(d);
  }
  std::uniform_real_distribution<double> plain(-1000, 1000);  // the game's own sizes of numbers
  for (size_t i = 0; i < n; ++i) out.push_back(plain(rng));
  return out;
}

std::vector<float> RandomFloats(size_t n) {
  std::mt19937 rng(20240607);
  std::vector<float> out;
  while (out.size() < n) {
    // The generator's result type may be wider than 32 bits, and bit_cast needs both sides to be
    // the same size.
    float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    if (std::isfinite(f)) out.push_back(f);
  }
  std::uniform_real_distribution<float> plain(-1000, 1000);
  for (size_t i = 0; i < n; ++i) out.push_back(plain(rng));
  return out;
}

TEST(FloatText, ScientificDigitsAgreeOnHardCases) {
  for (double d : kHardDoubles)
    for (int precision : {0, 1, 2, 6, 14, 16, 20})
      EXPECT_EQ(host::ScientificText(d, precision), host::portable::ScientificText(d, precision))
          << d << " precision " << precision;
  // Fixed texts as well, because two paths that agree could still both be wrong. The precision
  // counts digits after the point, so 14 gives 15 significant digits, with trailing zeros kept.
  EXPECT_EQ(host::portable::ScientificText(0.1, 14), "1.00000000000000e-01");
  EXPECT_EQ(host::portable::ScientificText(-0.0, 2), "-0.00e+00");
  // The exact value starts 4.940656458412465, so the fifteenth digit rounds up to 7; the exponent
  // grows to three digits where it must.
  EXPECT_EQ(host::portable::ScientificText(5e-324, 14), "4.94065645841247e-324");
}

TEST(FloatText, ShortestFloatDigitsAgreeOnHardCases) {
  for (float f : kHardFloats)
    EXPECT_EQ(host::ShortestScientificText(f), host::portable::ShortestScientificText(f)) << f;
  // The fewest digits that read back as the same float. Widened to double the value would be
  // 0.10000000149..., so the digits have to be worked out for float.
  EXPECT_EQ(host::portable::ShortestScientificText(0.1f), "1e-01");
  // All eight digits are needed: 1.677722e+07 would read back as another float.
  EXPECT_EQ(host::portable::ShortestScientificText(16777216.0f), "1.6777216e+07");
  EXPECT_EQ(host::portable::ShortestScientificText(-0.0f), "-0e+00");
  EXPECT_EQ(host::portable::ShortestScientificText(1e-45f), "1e-45");
}

TEST(FloatText, DigitsAgreeOnRandomValues) {
  // Stops at the first mismatch, as a systematic difference would otherwise print thousands of
  // lines.
  for (double d : RandomDoubles(20000))
    for (int precision : {14, 15, 16})
      ASSERT_EQ(host::ScientificText(d, precision), host::portable::ScientificText(d, precision)) << d;
  for (float f : RandomFloats(100000))
    ASSERT_EQ(host::ShortestScientificText(f), host::portable::ShortestScientificText(f)) << f;
}

TEST(FloatText, ParsingAgreesOnHardTexts) {
  // Some pairs straddle a rounding limit. Half the smallest subnormal lies between
  // 2.4703282292062327e-324 and the same text ending in 8, so one rounds to zero and the other to
  // 5e-324. Likewise 1.7976931348623158e308 still rounds to the largest double, while the text
  // ending in 9 overflows. The rest try incomplete numbers, spaces, signs, hex and names such as
  // inf.
  const char* texts[] = {"0.1",
                         "1e-7",
                         "5e-324",
                         "1.7976931348623157e308",
                         "0.30000000000000004",
                         "2.5",
                         "-0.0",
                         "1e21",
                         "123456789012345680",
                         "1.",
                         ".5",
                         "-.5",
                         "1.e5",
                         "00.1",
                         "1E+20",
                         "2.4703282292062328e-324",
                         "2.4703282292062327e-324",
                         "3e-324",
                         "1e-310",
                         "1.7976931348623158e308",
                         "1.7976931348623159e308",
                         "1e400",
                         "-1e400",
                         "1e-400",
                         "0e999999999999",
                         "1e-99999999999",
                         "0x10",
                         "1e",
                         "1e+",
                         "e5",
                         ".",
                         "-",
                         "",
                         "+1",
                         " 1",
                         "1 ",
                         "inf",
                         "nan",
                         "1..2",
                         "1e5.5",
                         "--1",
                         "1,5",
                         "9007199254740993",
                         "0.000000000000000000000000000000000000000000000000001e-250"};
  for (const char* t : texts) {
    auto a = host::ParseFloatText(t), b = host::portable::ParseFloatText(t);
    ASSERT_EQ(a.has_value(), b.has_value()) << t;
    if (a) {
      // Compares bits because == would take -0.0 and 0.0 for the same value.
      EXPECT_EQ(std::bit_cast<uint64_t>(*a), std::bit_cast<uint64_t>(*b)) << t;
    }
  }
  EXPECT_EQ(host::portable::ParseFloatText("5e-324"), 5e-324);
  // A nonzero number too small for a double is refused, not read as zero, and one too large is
  // refused, not read as infinity.
  EXPECT_FALSE(host::portable::ParseFloatText("1e-400"));
  EXPECT_FALSE(host::portable::ParseFloatText("1e400"));
  // strtod by itself accepts hex, so the portable path has to turn it away.
  EXPECT_FALSE(host::portable::ParseFloatText("0x10"));
  // A zero stays zero whatever its exponent, even one too large for a 32-bit integer.
  EXPECT_EQ(host::portable::ParseFloatText("0e999999999999"), 0.0);
}

TEST(FloatText, ParsingAgreesOnRandomTexts) {
  // Every double's texts read back as the same bits both ways.
  for (double d : RandomDoubles(20000))
    for (const std::string& t : {host::ScientificText(d, 16), host::ScientificText(d, 12)}) {
      // The two results are compared with each other, not with d: 17 significant digits give d
      // back, but the 13 of the shorter text need not.
      auto a = host::ParseFloatText(t), b = host::portable::ParseFloatText(t);
      ASSERT_TRUE(a && b) << t;
      ASSERT_EQ(std::bit_cast<uint64_t>(*a), std::bit_cast<uint64_t>(*b)) << t;
    }
  // Strings of number-like characters: the same accepted, the same values.
  std::mt19937 rng(7);
  // The space and the x are there because strtod skips leading spaces and reads 0x as hex; random
  // mixes reach such forms.
  const std::string alphabet = "0123456789.-+eE x";
  for (int i = 0; i < 200000; ++i) {
    std::string t;
    // Lengths run from 1 to 8, enough for exponents out of range such as 1e999.
    for (int n = static_cast<int>(rng() % 8) + 1; n > 0; --n) t += alphabet[rng() % alphabet.size()];
    auto a = host::ParseFloatText(t), b = host::portable::ParseFloatText(t);
    ASSERT_EQ(a.has_value(), b.has_value()) << t;
    if (a) {
      ASSERT_EQ(std::bit_cast<uint64_t>(*a), std::bit_cast<uint64_t>(*b)) << t;
    }
  }
}

// The saved form of the hard cases, as written before the web build existed.
TEST(FloatText, SavedTextsOfHardCases) {
  // Doubles are saved with at most 15 significant digits and no trailing zeros, which is why
  // 0.30000000000000004 below becomes 0.3.
  EXPECT_EQ(records::DecimalText(0.1), "0.1");
  EXPECT_EQ(records::DecimalText(1e-7), "1E-07");
  EXPECT_EQ(records::DecimalText(5e-324), "4.94065645841247E-324");
  EXPECT_EQ(records::DecimalText(1.7976931348623157e308), "1.79769313486232E+308");
  EXPECT_EQ(records::DecimalText(0.30000000000000004), "0.3");
  EXPECT_EQ(records::DecimalText(2.5), "2.5");
  // A whole number written without an exponent gets ".0", and the sign of zero is kept.
  EXPECT_EQ(records::DecimalText(-0.0), "-0.0");
  EXPECT_EQ(records::DecimalText(1e21), "1E+21");
  EXPECT_EQ(records::DecimalText(123456789012345680.0), "1.23456789012346E+17");
  // Floats are saved by their own shortest digits; the same value as a double would give
  // 1.40129846432482E-45.
  EXPECT_EQ(records::DecimalText(1e-45f), "1E-45");
  EXPECT_EQ(records::DecimalText(16777216.0f), "16777216.0");
  // Reading takes the saved style of exponent, a capital E with a plus sign, and keeps all 17
  // digits.
  EXPECT_EQ(records::ParseDecimal("1.7976931348623157E+308"), 1.7976931348623157e308);
}

}  // namespace
