// The one description of a record's fields. A record lists its fields once, in declaration
// order, in a `describe` member:
//
//   template <class V> void describe(V& v) { v("speed", speed); v("damage", damage); }
//
// Every visitor (JSON reader, JSON writer, field lookup) walks that same list, so no second list
// of field names exists anywhere. Types the game cannot give a member (host::Vec2) get one
// through `External<T>`; enumerations name their members through `describeEnum` (found by ADL).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/host/Math.h"

namespace records {

// Names of an enumeration's members, indexed by value. An open enumeration also takes values
// beyond the named ones (a magnitude suffix may grow past its last name).
struct EnumDesc {
  std::string_view typeName;
  std::span<const std::string_view> names;
  bool open = false;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { describeEnum(e) } -> std::same_as<EnumDesc>;
};

template <class E>
requires DescribedEnum<E> EnumDesc EnumOf() {
  return describeEnum(E{});
}

// The member name of an enumeration value; empty for a value without a name.
template <class E>
requires DescribedEnum<E> std::string_view EnumName(E e) {
  auto desc = EnumOf<E>();
  auto i = static_cast<long long>(e);
  return i >= 0 && i < static_cast<long long>(desc.names.size()) ? desc.names[i] : std::string_view{};
}

// Field description for a type that cannot carry a describe member.
template <class T>
struct External;

template <>
struct External<host::Vec2> {
  template <class V>
  static void describe(V& v, host::Vec2& vec) {
    v("x", vec.x);
    v("y", vec.y);
  }
};

template <>
struct External<host::Vec3> {
  template <class V>
  static void describe(V& v, host::Vec3& vec) {
    v("x", vec.x);
    v("y", vec.y);
    v("z", vec.z);
  }
};

template <>
struct External<host::Color> {
  template <class V>
  static void describe(V& v, host::Color& c) {
    v("r", c.r);
    v("g", c.g);
    v("b", c.b);
    v("a", c.a);
  }
};

// A value written in data as one text (a link by path): `ReadText` takes the text, false when
// it is not a valid one; `Text` gives it back.
template <class T>
concept TextValue = requires(T& t, const T& c, const std::string& s) {
  { t.ReadText(s) } -> std::same_as<bool>;
  { c.Text() } -> std::convertible_to<std::string>;
};

// Stands in for a visitor when asking whether a type has a describe member.
struct DescribeProbe {
  template <class F>
  void operator()(std::string_view, F&&) {}
};

template <class T>
concept HasDescribeMember = requires(T& t, DescribeProbe& probe) {
  t.describe(probe);
};

template <class T>
concept HasExternal = requires {
  sizeof(External<T>);
};

template <class T>
concept Record = std::is_class_v<T> &&(HasDescribeMember<T> || HasExternal<T>);

// Runs the record's description with visitor `v`.
template <class V, class T>
void DescribeRecord(V& v, T& record) {
  if constexpr (HasExternal<T>)
    External<T>::describe(v, record);
  else
    record.describe(v);
}

// A class-level field listed in a description (`v("modified", Static<bool>{modified})`): the
// lookup reaches it, the reader and the writer pass it by (saved texts hold instance fields).
template <class T>
struct Static {
  T& field;
};

template <class T>
struct IsStatic : std::false_type {};
template <class T>
struct IsStatic<Static<T>> : std::true_type {};

// A field listed with the values it may take (`v("speed", InRange(speed, 1, 20))`): the reader
// refuses a value outside lo..hi, both included, naming the range; for a list the range holds
// for every entry. The writer and the lookup see the plain field. The range stands here, beside
// the field, and nowhere else.
template <class T>
struct RangeBound {
  using type = T;
};
template <class T, class A>
struct RangeBound<std::vector<T, A>> {
  using type = T;
};

template <class T>
struct Ranged {
  using Bound = typename RangeBound<T>::type;
  T& field;
  Bound lo, hi;
};

template <class T>
Ranged<T> InRange(T& field, std::type_identity_t<typename RangeBound<T>::type> lo,
                  std::type_identity_t<typename RangeBound<T>::type> hi) {
  return {field, lo, hi};
}

template <class T>
struct IsRanged : std::false_type {};
template <class T>
struct IsRanged<Ranged<T>> : std::true_type {};

// Callbacks are carried by records but never read or written.
template <class T>
struct IsCallback : std::false_type {};
template <class R, class... A>
struct IsCallback<std::function<R(A...)>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Maps keyed by text: the JSON objects whose member names are data (unit type names).
template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};

}  // namespace records
