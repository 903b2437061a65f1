// The game-state lookup by "/" paths: from a record through its described public fields, into
// lists ("Count" or an index) and text-keyed maps, to the value the path ends on. The tutorial's
// game-state conditions read the battle this way ("money", "units/Count", "units/0/hp").
#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/host/Handle.h"
#include "platform/records/FieldLookup.h"

namespace records {

// A path that cannot be walked: a field the record does not have, a list index that is not a
// whole number or lies outside the list, a segment after a value that is none.
class FieldPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a path ends on.
struct FieldValue {
  enum class Kind { None, Scalar, Record, List };
  Kind kind = Kind::None;
  records::LooseValue scalar;  // for Scalar
  size_t count = 0;            // for List

  static FieldValue Int(int v) { return {Kind::Scalar, std::int32_t{v}, 0}; }
};

namespace fieldpath {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<host::Ref<U>> : std::true_type {
  using Target = U;
};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
  using Key = K;
};

template <class T>
FieldValue Walk(T& value, std::span<const std::string_view> segments, std::string_view path);

template <class T>
FieldValue End(T& value) {
  if constexpr (records::IS_LOOSE_SCALAR<T>) {
    return {FieldValue::Kind::Scalar, records::ToLoose(value), 0};
  } else if constexpr (records::IsVector<T>::value) {
    return {FieldValue::Kind::List, {}, value.size()};
  } else if constexpr (IsRef<T>::value) {
    return value ? FieldValue{FieldValue::Kind::Record, {}, 0} : FieldValue{};
  } else if constexpr (records::IsOptional<T>::value) {
    return value ? End(*value) : FieldValue{};
  } else {
    return {FieldValue::Kind::Record, {}, 0};
  }
}

[[noreturn]] inline void Fail(std::string_view path, std::string_view segment, std::string_view why) {
  throw FieldPathError("\"" + std::string(path) + "\": \"" + std::string(segment) +
                       "\": " + std::string(why));
}

template <class T>
FieldValue Walk(T& value, std::span<const std::string_view> segments, std::string_view path) {
  if (segments.empty()) return End(value);
  const std::string_view seg = segments.front();
  const auto rest = segments.subspan(1);
  if constexpr (records::IsVector<T>::value) {
    // "Count" ends the walk, whatever follows.
    if (seg == "Count") return FieldValue::Int(static_cast<int>(value.size()));
    int index = 0;
    auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), index);
    if (ec != std::errc() || end != seg.data() + seg.size()) Fail(path, seg, "not a whole number");
    if (index < 0 || index >= static_cast<int>(value.size())) Fail(path, seg, "outside the list");
    return Walk(value[static_cast<size_t>(index)], rest, path);
  } else if constexpr (IsMap<T>::value) {
    // Only text keys can equal a segment; a map keyed otherwise reads 0 for any of them.
    if constexpr (std::is_same_v<typename IsMap<T>::Key, std::string>) {
      auto it = value.find(std::string(seg));
      if (it == value.end()) return FieldValue::Int(0);
      return Walk(it->second, rest, path);
    } else {
      return FieldValue::Int(0);
    }
  } else if constexpr (IsRef<T>::value) {
    auto* target = value.Get();
    if (!target) Fail(path, seg, "continues from none");
    return Walk(*target, segments, path);
  } else if constexpr (records::IsOptional<T>::value) {
    if (!value) Fail(path, seg, "continues from none");
    return Walk(*value, segments, path);
  } else if constexpr (records::Record<T>) {
    FieldValue out;
    bool found = records::VisitField(value, seg, [&](auto& field) { out = Walk(field, rest, path); });
    if (!found) Fail(path, seg, "no such field");
    return out;
  } else {
    Fail(path, seg, "no such field");
  }
}

}  // namespace fieldpath

// Walks `path` from `root`. Empty segments count (an empty path is one empty segment).
template <class T>
FieldValue GetValueByPath(T& root, std::string_view path) {
  std::vector<std::string_view> segments;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    segments.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return fieldpath::Walk(root, std::span<const std::string_view>(segments), path);
}

}  // namespace records
