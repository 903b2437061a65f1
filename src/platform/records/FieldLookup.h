// Reaching one field of a record by its name, through the record's description: the base of
// the game-state lookup by "/" paths. Static fields listed in a description are reachable too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/records/DateTime.h"
#include "platform/records/Describe.h"

namespace records {

namespace detail {

template <class Fn>
struct FieldFinder {
  std::string_view wanted;
  Fn& fn;
  bool found = false;

  template <class F>
  void operator()(std::string_view name, F&& field) {
    if (found || name != wanted) return;
    found = true;
    if constexpr (IsStatic<std::remove_cvref_t<F>>::value || IsRanged<std::remove_cvref_t<F>>::value)
      fn(field.field);
    else
      fn(field);
  }
};

}  // namespace detail

// Calls fn(field) with the field called `name` (exact, case-sensitive). False when the
// record has none.
template <class T, class Fn>
bool VisitField(T& record, std::string_view name, Fn&& fn) {
  detail::FieldFinder<Fn> finder{name, fn};
  DescribeRecord(finder, record);
  return finder.found;
}

// An enumeration value with its type's member name, so it can be compared by number and shown.
struct EnumValue {
  long long value = 0;
  std::string_view typeName;
  std::string_view name;
  bool operator==(const EnumValue&) const = default;
};

// A plain value read out of a field, typed loosely: none, or one of the scalar kinds.
using LooseValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                EnumValue, DateTime>;

// Whether ToLoose reads a field of type F (scalars do; records, lists and maps are walked into).
template <class F>
constexpr bool IS_LOOSE_SCALAR =
    std::is_same_v<F, bool> || std::is_same_v<F, std::int32_t> || std::is_same_v<F, std::int64_t> ||
    std::is_same_v<F, float> || std::is_same_v<F, double> || std::is_same_v<F, std::string> ||
    std::is_same_v<F, DateTime> || DescribedEnum<F>;

// The loose form of a scalar field; none (monostate) for any other kind.
template <class F>
LooseValue ToLoose(const F& field) {
  if constexpr (DescribedEnum<F>) {
    auto desc = EnumOf<F>();
    return EnumValue{static_cast<long long>(field), desc.typeName, EnumName(field)};
  } else if constexpr (IS_LOOSE_SCALAR<F>) {
    return field;
  } else {
    return std::monostate{};
  }
}

}  // namespace records
