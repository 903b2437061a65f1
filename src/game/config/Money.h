// An amount far beyond 64-bit integers: a mantissa and a magnitude suffix, each suffix step
// worth 1000. The amount is value × 1000^c, kept in normal form: with a suffix,
// 1 <= value < 1000; without, value is whole (rounded up). Negative amounts end without suffix.
#pragma once

#include <cstdint>
#include <string>

#include "platform/records/Describe.h"

namespace game {

// The magnitude suffix. Not capped at `ah`: larger amounts get suffix numbers 12, 13 and on.
enum class Currency : std::int32_t { none = 0, k, m, b, aa, ab, ac, ad, ae, af, ag, ah };

inline records::EnumDesc describeEnum(Currency) {
  static constexpr std::string_view names[] = {"none", "k",  "m",  "b",  "aa", "ab",
                                               "ac",   "ad", "ae", "af", "ag", "ah"};
  return {"Currency", names, true};
}

struct Money {
  double value = 0;
  Currency c = Currency::none;

  static const Money zero;

  Money() = default;
  Money(double val, Currency cur);

  void Round();

  // `l` in suffix `c`: l / 10^(3c), the power taken in single precision (so 10^12 is
  // 999999995904), as the whole-number comparisons expect.
  static double GetValue(Currency c, std::int64_t l);
  // 10^(3(c1 - c2)) in single precision: turns a mantissa in c1 into one in c2.
  static double GetCurrencyRate(Currency c1, Currency c2);

  std::string ToString() const;

  template <class V>
  void describe(V& v) {
    v("value", value);
    v("c", c);
  }
};

Money operator+(const Money& b, const Money& c);
Money operator-(const Money& b, const Money& c);
double operator/(const Money& b, const Money& c);  // the ratio of two amounts
bool operator>(const Money& b, const Money& c);
bool operator<(const Money& b, const Money& c);
bool operator>=(const Money& b, const Money& c);
bool operator<=(const Money& b, const Money& c);
bool operator==(const Money& b, const Money& c);
bool operator!=(const Money& b, const Money& c);

Money operator+(const Money& b, std::int64_t n);
Money operator-(const Money& b, std::int64_t n);
Money operator*(const Money& b, double f);
Money operator*(const Money& b, std::int32_t f);
Money operator*(const Money& b, std::int64_t f);
Money operator/(const Money& b, std::int32_t d);  // d must not be 0
Money operator/(const Money& b, std::int64_t d);  // d must not be 0

bool operator>(const Money& b, std::int64_t n);
bool operator<(const Money& b, std::int64_t n);
bool operator>=(const Money& b, std::int64_t n);
bool operator<=(const Money& b, std::int64_t n);
bool operator==(const Money& b, std::int64_t n);
bool operator!=(const Money& b, std::int64_t n);

}  // namespace game
