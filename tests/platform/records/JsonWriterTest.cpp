/*
 * Checks the text that records::ToJson produces, by exact comparison, by searching for a fragment,
 * and by reading it back with FromJson. Exact comparison fixes member order and number spelling,
 * so a change to the describe method of Sample or Inner shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "SampleRecord.h"
#include "platform/records/Json.h"

namespace recordstest {
namespace {

struct WithStaticAndCallback {
  static inline int counter = 4;
  int kept = 1;
  std::function<void()> onDone;
  std::function<void(std::int64_t)> onAmount;

  template <class V>
  void describe(V& v) {
    v("counter", records::Static<int>{counter});
    v("kept", kept);
    v("onDone", onDone);
    v("onAmount", onAmount);
  }
};

TEST(JsonWriter, WritesFieldsInDescriptionOrderWithoutWhitespace) {
  Sample s;
  s.i = -3;
  s.big = 5000000000;
  // Must come out as 0.1; widened to double first, it would print as 0.10000000149011612.
  s.f = 0.1f;
  // A whole value in a double is written as 1500.0, which keeps it recognisable as a decimal.
  s.d = 1500;
  s.flag = true;
  s.text = "a\"b\\c\n";
  s.tint = Tint::Blue;
  s.tints = {Tint::Green};
  s.inner = Inner{};
  s.vec = {1, -2.5f};
  // Hour 0 becomes 12 AM and 5 milliseconds are padded to .005.
  s.when = *records::DateTime::FromParts(2024, 1, 2, 0, 7, 9, 5);
  s.byName["k"] = Inner{};
  EXPECT_EQ(records::ToJson(s),
            R"({"i":-3,"big":5000000000,"f":0.1,"d":1500.0,"flag":true,"text":"a\"b\\c\n",)"
            R"("tint":2,"tints":[1],"floats":[],"inner":{"a":7,"s":""},"plain":{"a":7,"s":""},)"
            R"("vec":{"x":1.0,"y":-2.5},"when":"01/02/2024 12:07:09.005 AM","byName":{"k":{"a":7,"s":""}}})");
}

TEST(JsonWriter, LeavesOutStaticsAndCallbacks) {
  EXPECT_EQ(records::ToJson(WithStaticAndCallback{}), R"({"kept":1})");
}

TEST(JsonWriter, NullForAbsentRecords) {
  Sample s;
  EXPECT_NE(records::ToJson(s).find(R"("inner":null)"), std::string::npos);
}

TEST(JsonWriter, NonFiniteDecimalsBecomeStringsThatReadBack) {
  Sample s;
  s.d = std::numeric_limits<double>::infinity();
  // The text search below covers only d; this field is checked by reading it back.
  s.f = -std::numeric_limits<float>::infinity();
  std::string text = records::ToJson(s);
  EXPECT_NE(text.find(R"("d":"Infinity")"), std::string::npos);
  // The saved form's rules, which take numbers written as strings.
  Sample back = records::FromJson<Sample>(text, "back", records::TextRules::Configuration).value();
  EXPECT_EQ(back.d, s.d);
  EXPECT_EQ(back.f, s.f);
}

TEST(JsonWriter, WhatItWritesReadsBackTheSame) {
  Sample s;
  s.i = 42;
  s.big = -9000000000;
  s.d = 1e20;
  s.text = "x";
  s.tints = {Tint::Blue, Tint::Red};
  s.floats = {12.5f, 3};
  s.when = *records::DateTime::FromParts(2030, 6, 30, 13, 59, 58, 999);
  s.byName["a"].a = 3;
  std::string text = records::ToJson(s);
  // Sample has no equality operator, so the two texts are compared instead of the records.
  EXPECT_EQ(records::ToJson(records::FromJson<Sample>(text, "round").value()), text);
}

}  // namespace
}  // namespace recordstest
