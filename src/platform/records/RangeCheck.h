// The fields of a record held in memory whose value is outside the range its description gives
// them. The reader refuses such a value in a text; a member the text leaves out keeps the
// record's default, and this finds the defaults a battle cannot be played with (a unit type
// without "hp").
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/records/Describe.h"
#include "platform/records/ReadError.h"

namespace records {

struct RangeProblem {
  std::string path;  // as the reader names it: "Knight.hp", "attackAnimTime[1]", "[0].money"
  std::string problem;
  bool operator==(const RangeProblem&) const = default;
};

namespace detail {

class RangeWalker {
 public:
  explicit RangeWalker(std::vector<RangeProblem>& out, std::string path = "")
      : out_(out), path_(std::move(path)) {}

  template <class F>
  void operator()(std::string_view name, F&& field) {
    using Field = std::remove_cvref_t<F>;
    const std::string at = Member(path_, name);
    if constexpr (IsRanged<Field>::value)
      Value(at, field.field, field.lo, field.hi);
    else if constexpr (!IsStatic<Field>::value && !IsCallback<Field>::value)
      Walk(at, field);
  }

  template <class T>
  void Walk(const std::string& at, T& value) {
    if constexpr (IsOptional<T>::value) {
      if (value) Walk(at, *value);
    } else if constexpr (IsVector<T>::value) {
      for (size_t i = 0; i < value.size(); ++i) Walk(at + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (IsTextMap<T>::value) {
      for (auto& [key, entry] : value) Walk(Member(at, key), entry);
    } else if constexpr (Record<T>) {
      RangeWalker inner(out_, at);
      DescribeRecord(inner, value);
    }
  }

 private:
  static std::string Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
  }

  template <class T, class B>
  void Value(const std::string& at, T& value, B lo, B hi) {
    if constexpr (IsVector<T>::value) {
      for (size_t i = 0; i < value.size(); ++i) Value(at + "[" + std::to_string(i) + "]", value[i], lo, hi);
    } else if (!(value >= lo && value <= hi)) {  // NaN is outside every range
      out_.push_back({at, OutOfRange(value, lo, hi)});
    }
  }

  std::vector<RangeProblem>& out_;
  std::string path_;
};

}  // namespace detail

// Every value outside its range in `record` and what it holds, with its path.
template <class T>
std::vector<RangeProblem> OutOfRangeFields(const T& record) {
  std::vector<RangeProblem> out;
  detail::RangeWalker walker(out);
  // A description names its fields through non-const references; this only reads them.
  walker.Walk("", const_cast<T&>(record));
  return out;
}

}  // namespace records
