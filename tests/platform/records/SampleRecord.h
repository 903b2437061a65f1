// A record with one field of every kind the reader and writer handle.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Math.h"
#include "platform/records/DateTime.h"
#include "platform/records/Describe.h"

namespace recordstest {

enum class Tint { Red = 0, Green = 1, Blue = 2 };

// The parameter is unnamed because only its type matters: it selects the overload for Tint.
inline records::EnumDesc describeEnum(Tint) {
  // A name's position is its value, so "Blue" at index 2 stands for Tint::Blue; keep the order in
  // step with the enumeration.
  static constexpr std::string_view names[] = {"Red", "Green", "Blue"};
  return {"Tint", names};
}

struct Inner {
  int a = 7;  // a default other than 0 shows when construction defaults apply
  std::string s;

  template <class V>
  void describe(V& v) {
    v("a", a);
    v("s", s);
  }
};

struct Sample {
  int i = 0;
  std::int64_t big = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  std::string text;
  Tint tint = Tint::Red;
  std::vector<Tint> tints;
  std::vector<float> floats;
  // Absent and null both read as empty, and empty is written as null; the plain field below
  // refuses null.
  std::optional<Inner> inner;
  Inner plain;
  host::Vec2 vec;
  records::DateTime when;
  std::map<std::string, Inner> byName;

  // The order of these calls is the order of members in the written text, and the strings are
  // matched with case when reading.
  template <class V>
  void describe(V& v) {
    v("i", i);
    v("big", big);
    v("f", f);
    v("d", d);
    v("flag", flag);
    v("text", text);
    v("tint", tint);
    v("tints", tints);
    v("floats", floats);
    v("inner", inner);
    v("plain", plain);
    v("vec", vec);
    v("when", when);
    v("byName", byName);
  }
};

// Fields with the ranges their description gives them.
struct Limited {
  int count = 1;
  std::int64_t seed = 0;
  float share = 0.5f;
  double rate = 60;
  std::vector<float> times;

  // The defaults lie within their ranges, count exactly on its lower bound of 1. The upper bound
  // of seed, 4294967295, does not fit a 32-bit int.
  template <class V>
  void describe(V& v) {
    v("count", records::InRange(count, 1, 20));
    v("seed", records::InRange(seed, 0, 4294967295));
    v("share", records::InRange(share, 0.1f, 1.0f));
    v("rate", records::InRange(rate, 1.0, 1000.0));
    v("times", records::InRange(times, 0.0f, 5.0f));
  }
};

}  // namespace recordstest
