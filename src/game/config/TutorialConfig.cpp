/*
 * Looks up tutorial steps by id and reduces a game-state value and a plain number to -1, 0 or 1,
 * the form in which a step's condition states its expected result. Kinds of value without a
 * numeric order throw CompareError instead of yielding a result.
 */
#include "game/config/TutorialConfig.h"

#include <cmath>
#include <cstdint>
#include <variant>

#include "game/config/Money.h"
#include "platform/records/FieldPath.h"

namespace game {
namespace {

template <class T>
int Sign(T a, T b) {
  // Compared, not subtracted, so values far apart cannot overflow.
  return a < b ? -1 : a > b ? 1 : 0;
}

// A decimal that prints as a whole number compares as one; its text would read as an integer.
template <class F>
std::int64_t WholeOrThrow(F f) {
  // The bound lies just below 2^63 (about 9.223e18), so the cast stays in range; NaN and
  // infinities fail the first test. 3.0 gives 3, 2.5 throws.
  if (!std::isfinite(f) || std::trunc(f) != f || std::abs(f) >= 9.2e18)
    throw CompareError("a decimal with a fraction cannot be compared with a number");
  return static_cast<std::int64_t>(f);
}

}  // namespace

int TutorialConfig::GetIndex(std::string_view id) const {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].id == id) return static_cast<int>(i);
  return -1;
}

int TutorialConfig::CompareObjects(const records::FieldValue& a, int b) {
  switch (a.kind) {
    case records::FieldValue::Kind::None:
      return Sign<std::int32_t>(0, b);
    case records::FieldValue::Kind::Record:
      throw CompareError("a record cannot be compared with a number");
    case records::FieldValue::Kind::List:
      throw CompareError("a list cannot be compared with a number");
    case records::FieldValue::Kind::Scalar:
      break;
  }
  // Widened to 64 bits so that a large value is not narrowed to fit `b`: 5000000000 against 1
  // gives 1.
  const std::int64_t n = b;
  return std::visit(
      [n, b](const auto& v) -> int {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return Sign<std::int32_t>(0, b);
        } else if constexpr (std::is_same_v<V, records::EnumValue>) {
          return Sign<std::int32_t>(static_cast<std::int32_t>(v.value), b);
        } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
          return Sign<std::int64_t>(v, n);
        } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          return Sign<std::int64_t>(WholeOrThrow(v), n);
        } else if constexpr (std::is_same_v<V, std::string>) {
          throw CompareError("a text cannot be compared with a number");
        } else if constexpr (std::is_same_v<V, bool>) {
          throw CompareError("a boolean cannot be compared with a number");
        } else {
          throw CompareError("a date cannot be compared with a number");
        }
      },
      a.scalar);
}

int TutorialConfig::CompareObjects(const Money& a, int b) {
  const std::int64_t n = b;
  // Uses Money's own comparisons with whole numbers, so the suffix counts as well as the mantissa:
  // 2 with suffix k is greater than 500.
  if (a > n) return 1;
  if (a == n) return 0;
  return -1;
}

}  // namespace game
