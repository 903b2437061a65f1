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

// A name's position in the array is its enumerator's value, so the names have to follow Tint's
// order, which runs from 0 without gaps: names[2] is "Blue". The array is static so that it
// outlives the call.
inline records::EnumDesc describeEnum(Tint) {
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
  std::optional<Inner> inner;
  Inner plain;
  host::Vec2 vec;
  records::DateTime when;
  std::map<std::string, Inner> byName;

  // One description serves both reading and writing, since the visitor is handed the fields
  // themselves. The order here is the order of members in the written JSON, and a field left out
  // here is unknown to the reader and the writer.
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

}  // namespace recordstest
