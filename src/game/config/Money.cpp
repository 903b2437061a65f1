/*
 * Implements arithmetic, comparison and text for amounts held as a mantissa and a suffix, where
 * each suffix step is worth a factor of 1000. Results are built through the constructor, which
 * calls Round, so they come out in one normal form. Comparisons between two amounts depend on that
 * form.
 */
#include "game/config/Money.h"

#include <cmath>
#include <limits>

#include "platform/records/NumberText.h"

namespace game {
namespace {

int Rank(Currency c) {
  return static_cast<int>(c);
}
Currency FromRank(int r) {
  return static_cast<Currency>(r);
}

// Callers widen a rank to long long before subtracting, so the difference of two int ranks cannot
// overflow.
double PowerDouble(long long steps) {
  return std::pow(10.0, 3.0 * static_cast<double>(steps));
}
// Computes in float and then widens. GetValue and GetCurrencyRate use this one, so comparisons
// built on them can differ in the last digits from the double arithmetic.
double PowerSingle(long long steps) {
  return static_cast<double>(std::pow(10.0f, 3.0f * static_cast<float>(steps)));
}

// `m` expressed in the larger suffix `to` (double precision).
double ValueIn(const Money& m, Currency to) {
  return m.value / PowerDouble(static_cast<long long>(Rank(to)) - Rank(m.c));
}

}  // namespace

const Money Money::zero{};

Money::Money(double val, Currency cur) : value(val), c(cur) {
  Round();
}

// Brings the mantissa into 1 to 1000: 1500 without suffix becomes 1.5 one step up, and 0.5 one
// step up becomes 500. Zero and negative values are below 1, so they step down all the way to
// none.
void Money::Round() {
  // A non-finite mantissa never reaches the bounds; leave it as it is rather than loop forever.
  if (!std::isfinite(value)) return;
  // The rank limit keeps the increment from overflowing int.
  while (value >= 1000 && Rank(c) < std::numeric_limits<int>::max()) {
    value /= 1000;
    c = FromRank(Rank(c) + 1);
  }
  while (value < 1 && Rank(c) > Rank(Currency::none)) {
    value *= 1000;
    c = FromRank(Rank(c) - 1);
  }
  // Amounts without a suffix are whole and round upwards: 2.5 becomes 3.
  if (c == Currency::none) value = std::ceil(value);
}

// Expresses the plain number l in suffix c: 1500 at rank 1 gives 1.5.
double Money::GetValue(Currency c, std::int64_t l) {
  return static_cast<double>(l) / PowerSingle(Rank(c));
}

double Money::GetCurrencyRate(Currency c1, Currency c2) {
  return PowerSingle(static_cast<long long>(Rank(c1)) - Rank(c2));
}

std::string Money::ToString() const {
  std::string suffix;
  // Ranks outside the named suffixes are written as digits directly after the number.
  if (Rank(c) > Rank(Currency::ah) || Rank(c) < 0)
    suffix = std::to_string(Rank(c));
  else if (c != Currency::none)
    suffix = std::string(records::EnumName(c));
  return records::GeneralText(value) + suffix;
}

Money operator+(const Money& b, const Money& c) {
  if (b.c == c.c) return Money(b.value + c.value, b.c);
  // The smaller suffix is converted to the larger: 1.5 one step up plus 500 gives 2 one step up.
  if (Rank(b.c) > Rank(c.c)) return Money(b.value + ValueIn(c, b.c), b.c);
  return Money(ValueIn(b, c.c) + c.value, c.c);
}

Money operator-(const Money& b, const Money& c) {
  if (b.c == c.c) return Money(b.value - c.value, b.c);
  if (Rank(b.c) > Rank(c.c)) return Money(b.value - ValueIn(c, b.c), b.c);
  // The swapped operands take the branch above, so this recurses just once. For 500 minus 2 one
  // step up, reversed is 1.5 one step up, and negating it rounds to -1500 without suffix.
  Money reversed = c - b;
  return Money(-reversed.value, reversed.c);
}

// Gives a plain ratio, not an amount: 2 one step up divided by 500 is 0.004 times 1000, so 4.
double operator/(const Money& b, const Money& c) {
  return (b.value / c.value) * PowerDouble(static_cast<long long>(Rank(b.c)) - Rank(c.c));
}

bool operator>(const Money& b, const Money& c) {
  // The higher suffix wins whatever the mantissas, which holds only for rounded amounts.
  return Rank(b.c) > Rank(c.c) || (b.c == c.c && b.value > c.value);
}
bool operator<(const Money& b, const Money& c) {
  return Rank(b.c) < Rank(c.c) || (b.c == c.c && b.value < c.value);
}
bool operator>=(const Money& b, const Money& c) {
  // Scales b into c's suffix instead of comparing ranks: 2 one step up against 500 compares 2000
  // with 500.
  return Money::GetCurrencyRate(b.c, c.c) * b.value >= c.value;
}
bool operator<=(const Money& b, const Money& c) {
  return Money::GetCurrencyRate(b.c, c.c) * b.value <= c.value;
}
bool operator==(const Money& b, const Money& c) {
  return b.c == c.c && b.value == c.value;
}
bool operator!=(const Money& b, const Money& c) {
  return !(b == c);
}

Money operator+(const Money& b, std::int64_t n) {
  return b + Money(static_cast<double>(n), Currency::none);
}
Money operator-(const Money& b, std::int64_t n) {
  return b - Money(static_cast<double>(n), Currency::none);
}
Money operator*(const Money& b, double f) {
  return Money(b.value * f, b.c);
}
Money operator*(const Money& b, std::int32_t f) {
  return b * static_cast<double>(f);
}
Money operator*(const Money& b, std::int64_t f) {
  return b * static_cast<double>(f);
}
// The quotient is rounded like other amounts, so 10 divided by 4 gives 3.
Money operator/(const Money& b, std::int32_t d) {
  return Money(b.value / static_cast<double>(d), b.c);
}
Money operator/(const Money& b, std::int64_t d) {
  return Money(b.value / static_cast<double>(d), b.c);
}

bool operator>(const Money& b, std::int64_t n) {
  // Converts n to b's suffix without building a Money, so n is not rounded.
  return b.value > Money::GetValue(b.c, n);
}
bool operator<(const Money& b, std::int64_t n) {
  return b.value < Money::GetValue(b.c, n);
}
bool operator>=(const Money& b, std::int64_t n) {
  return b.value >= Money::GetValue(b.c, n);
}
bool operator<=(const Money& b, std::int64_t n) {
  return b.value <= Money::GetValue(b.c, n);
}
bool operator==(const Money& b, std::int64_t n) {
  return b.value == Money::GetValue(b.c, n);
}
bool operator!=(const Money& b, std::int64_t n) {
  return b.value != Money::GetValue(b.c, n);
}

}  // namespace game
