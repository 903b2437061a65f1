/*
 * Checks amounts held as a number and a suffix step, where each step is worth a thousand times the
 * one before. Construction brings a pair into its normal form, and arithmetic, comparison, text
 * and saved form are then tested on such pairs. Comparisons with whole numbers go through
 * single-precision powers, which gives them an error that addition does not have.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/config/Money.h"
#include "platform/records/Json.h"

namespace game {

// The test library finds this by the namespace of Money, so it has to stand in game itself and not
// in the unnamed namespace below.
void PrintTo(const Money& m, std::ostream* os) {
  *os << m.value << " c" << static_cast<int>(m.c);
}

namespace {

struct NormalCase {
  double value;
  Currency c;
  double wantValue;
  Currency wantC;
};

TEST(Money, ConstructionNormalises) {
  // A value of 1000 or more moves up a step and one below 1 moves down: 0.0005 m becomes 0.5 k and
  // then 500. A negative number is below 1 too, so it ends without a suffix, -2 k as -2000.
  // Amounts without a suffix are rounded up to whole numbers, 0.25 to 1.
  const NormalCase cases[] = {
      {1500, Currency::none, 1.5, Currency::k},
      {1000000, Currency::none, 1, Currency::m},
      {0.5, Currency::k, 500, Currency::none},
      {999.4, Currency::none, 1000, Currency::none},  // rounded up after the suffix step
      {-2, Currency::k, -2000, Currency::none},
      {0.0005, Currency::m, 500, Currency::none},
      {2500, Currency::ah, 2.5, static_cast<Currency>(12)},  // past the last name
      {0, Currency::b, 0, Currency::none},
      {0.25, Currency::none, 1, Currency::none},
  };
  for (const auto& c : cases) {
    Money m(c.value, c.c);
    EXPECT_DOUBLE_EQ(m.value, c.wantValue) << c.value;
    EXPECT_EQ(m.c, c.wantC) << c.value;
  }
}

TEST(Money, NonFiniteMantissaDoesNotHang) {
  // Infinity divided by 1000 is still infinity, so a loop that only waits for a value below 1000
  // would never end.
  Money inf(std::numeric_limits<double>::infinity(), Currency::none);
  EXPECT_TRUE(std::isinf(inf.value));
  Money nan(std::nan(""), Currency::k);
  EXPECT_TRUE(std::isnan(nan.value));
}

TEST(Money, Arithmetic) {
  EXPECT_EQ(Money(1, Currency::k) + 500, Money(1.5, Currency::k));
  EXPECT_EQ(Money(2, Currency::m) + Money(500, Currency::k), Money(2.5, Currency::m));
  EXPECT_EQ(Money(500, Currency::k) + Money(2, Currency::m), Money(2.5, Currency::m));
  EXPECT_EQ(Money(1, Currency::k) - Money(2, Currency::k), Money(-1000, Currency::none));
  EXPECT_EQ(Money(2, Currency::m) - Money(500, Currency::k), Money(1.5, Currency::m));
  // The larger step stands on the right here, and the negative result comes out without a suffix.
  EXPECT_EQ(Money(500, Currency::k) - Money(2, Currency::m), Money(-1500000, Currency::none));
  EXPECT_EQ(Money(2, Currency::k) - 500, Money(1.5, Currency::k));
  // Dividing one amount by another gives a plain ratio: 2000 / 500 = 4.
  EXPECT_DOUBLE_EQ(Money(2, Currency::k) / Money(500, Currency::none), 4.0);
  EXPECT_EQ(Money(1.5, Currency::k) * 2, Money(3, Currency::k));
  EXPECT_EQ(Money(1.5, Currency::k) * std::int64_t{1000}, Money(1.5, Currency::m));
  Money roundedUp = Money(999, Currency::none) * 1.001;  // 999.999 rounds up to 1000 and stays
  EXPECT_EQ(roundedUp.value, 1000);
  EXPECT_EQ(roundedUp.c, Currency::none);
  EXPECT_EQ(Money(3, Currency::k) / 2, Money(1.5, Currency::k));
  EXPECT_EQ(Money(3, Currency::k) / std::int64_t{3000}, Money(1, Currency::none));
}

TEST(Money, ComparisonsOfAmounts) {
  Money five(5, Currency::k), six(6, Currency::k), big(1, Currency::m);
  EXPECT_TRUE(five != six);
  EXPECT_TRUE(five == Money(5, Currency::k));
  EXPECT_TRUE(five < six && six > five);
  // The step outweighs the number: 1 m is more than 6 k although 1 is less than 6.
  EXPECT_TRUE(big > six && six < big);
  EXPECT_TRUE(six >= five && five <= six && five >= five);
  EXPECT_TRUE(big >= six);
  EXPECT_FALSE(six >= big);
}

TEST(Money, ComparisonsWithWholeNumbers) {
  Money m(1.5, Currency::k);
  EXPECT_TRUE(m > 1499);
  EXPECT_TRUE(m == 1500);
  EXPECT_FALSE(m != 1500);
  EXPECT_TRUE(m < 1501 && m <= 1500 && m >= 1500);
  EXPECT_TRUE(Money(250, Currency::none) == 250);
}

TEST(Money, SinglePrecisionPowersAboveABillion) {
  EXPECT_DOUBLE_EQ(Money::GetCurrencyRate(Currency::b, Currency::none), 1e9);
  // 1000 to the third power is exact in single precision, but 10^12 is not; the nearest float is
  // 999999995904.
  EXPECT_DOUBLE_EQ(Money::GetCurrencyRate(Currency::aa, Currency::none), 999999995904.0);
  EXPECT_DOUBLE_EQ(Money::GetValue(Currency::aa, 999999995904), 1.0);
  EXPECT_DOUBLE_EQ(Money::GetCurrencyRate(Currency::none, Currency::k), 1e-3f);
  // So 1 aa equals the whole number 999999995904, not 10^12 ...
  EXPECT_TRUE(Money(1, Currency::aa) == std::int64_t{999999995904});
  EXPECT_FALSE(Money(1, Currency::aa) == std::int64_t{1000000000000});
  // ... while addition works in double precision: 1 aa + 1 b is exactly 1.001 aa.
  EXPECT_DOUBLE_EQ((Money(1, Currency::aa) + Money(1, Currency::b)).value, 1.001);
}

TEST(Money, ToString) {
  EXPECT_EQ(Money(1.5, Currency::k).ToString(), "1.5k");
  EXPECT_EQ(Money(250, Currency::none).ToString(), "250");
  EXPECT_EQ(Money(12.345, Currency::aa).ToString(), "12.345aa");
  // Step 12 has no name, so its number is printed straight after the value: "1" and "12" give
  // "112".
  EXPECT_EQ(Money(1, static_cast<Currency>(12)).ToString(), "112");
  EXPECT_EQ(Money::zero.ToString(), "0");
}

TEST(Money, SavedFormAndBack) {
  EXPECT_EQ(records::ToJson(Money(1500, Currency::none)), R"({"value":1.5,"c":1})");
  EXPECT_EQ(records::ToJson(Money::zero), R"({"value":0.0,"c":0})");
  // The suffix may be read by name and in either member order, though it is saved as a number.
  Money back = records::FromJson<Money>(R"({"c":"m","value":2.5})", "money").value();
  EXPECT_EQ(back, Money(2.5, Currency::m));
  // A step past the last name is kept as it is, not refused.
  EXPECT_EQ(records::FromJson<Money>(R"({"value":1,"c":14})", "money")->c, static_cast<Currency>(14));
}

}  // namespace
}  // namespace game
