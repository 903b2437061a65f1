// What the reader refuses or reports beyond the kind of a value: a member named twice, a number
// written as a string where the text wants numbers, a number outside its range, and members no
// read asks for.
#include <gtest/gtest.h>

#include "SampleRecord.h"
#include "platform/records/FieldLookup.h"
#include "platform/records/Json.h"
#include "platform/records/RangeCheck.h"

namespace recordstest {
namespace {

// Feeds short JSON texts to the record reader and compares its complaints word for word. ErrorOf
// reads one text, strictly unless told otherwise, and turns a ReadError into its message, so one
// table can hold refused and accepted texts side by side; a message opens with the name given to
// the text, followed by the path of the value. The later tests drive a JsonReader directly: they
// read records from it first and then ask for the range errors or unknown members gathered on the
// way.
template <class T>
std::string ErrorOf(const std::string& text, const char* name,
                    records::TextRules rules = records::TextRules::Strict) {
  try {
    // The record read is dropped: only whether the read throws matters here. An exception of
    // another type is not caught and fails the test.
    records::FromJson<T>(text, name, rules);
  } catch (const records::ReadError& e) {
    return e.what();
  }
  return "(no error)";
}

// One text and the whole message expected for it, so a change to the path or the wording shows up.
struct TextCase {
  const char* what;
  const char* text;
  const char* error;  // "(no error)" when the text reads
};

TEST(JsonReaderRepeats, ANameWrittenTwiceInAnyObjectIsRefusedWithItsPath) {
  const TextCase cases[] = {
      {"in the record", R"({"i":1,"f":2,"i":3})", R"(sample: i: the name "i" appears twice)"},
      {"in a nested record", R"({"plain":{"a":1,"s":"x","a":2}})",
       R"(sample: plain.a: the name "a" appears twice)"},
      {"in a map", R"({"byName":{"k":{},"k":{}}})", R"(sample: byName.k: the name "k" appears twice)"},
      {"in a member no reader knows", R"({"zzz":[{"q":1},{"q":1,"q":2}]})",
       R"(sample: zzz[1].q: the name "q" appears twice)"},
      {"quoted once each way", R"({'i':1,"i":2})", R"(sample: i: the name "i" appears twice)"},
      {"written with an escape", R"({"i":1,"\u0069":2})", R"(sample: i: the name "i" appears twice)"},
      {"the same name in two objects", R"({"i":1,"plain":{"i":1},"inner":{"i":2}})", "(no error)"},
      {"a name inside a string", R"({"text":"{\"i\":1,\"i\":2}","i":3})", "(no error)"},
      {"a name inside comments", "{\"i\":1 /* \"i\":2, */, // \"i\": 3\n \"f\": 1}", "(no error)"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ErrorOf<Sample>(c.text, "sample"), c.error) << c.what;
  // When the text is a list, the path begins with the index: the second entry is [1], and its a
  // appears twice.
  EXPECT_EQ(ErrorOf<std::vector<Inner>>(R"([{"a":1},{"a":1,"s":"","a":1}])", "list"),
            R"(list: [1].a: the name "a" appears twice)");
}

TEST(JsonReaderNumbers, AStringIsANumberOnlyWhereTheTextSaysSo) {
  const TextCase cases[] = {
      {"whole number", R"({"i":"8"})", R"(sample: i: the string "8" where a whole number is expected)"},
      {"64-bit", R"({"big":"8"})", R"(sample: big: the string "8" where a whole number is expected)"},
      {"decimal", R"({"f":"2.5"})", R"(sample: f: the string "2.5" where a number is expected)"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ErrorOf<Sample>(c.text, "sample"), c.error) << c.what;
    // The same texts pass under the configuration rules. This shows only that they are accepted,
    // not which value is stored.
    EXPECT_EQ(ErrorOf<Sample>(c.text, "sample", records::TextRules::Configuration), "(no error)") << c.what;
  }
}

TEST(JsonReaderNumbers, ADecimalBeyondItsFieldIsRefused) {
  // A 32-bit decimal ends near 3.4e38, so 1e300 would become infinity; the message quotes the
  // number as it was written.
  EXPECT_EQ(ErrorOf<Sample>(R"({"f":1e300})", "sample"),
            "sample: f: 1e300 is outside the range of a 32-bit decimal");
  EXPECT_EQ(ErrorOf<Sample>(R"({"vec":{"x":-4e38}})", "sample"),
            "sample: vec.x: -4e38 is outside the range of a 32-bit decimal");
  // The same number fits a 64-bit decimal, so the limit comes from the type of the field.
  EXPECT_EQ(ErrorOf<Sample>(R"({"d":1e300})", "sample"), "(no error)");
}

TEST(JsonReaderRanges, AValueOutsideItsRangeIsRefusedNamingTheRange) {
  // The range is named even for numbers the type could not hold, such as 5000000000 or 1e300. The
  // kind is judged first: 2.0 lies between 1 and 20 but is refused as a decimal. Both bounds
  // belong to the range, so 1 and 20 are accepted, and the range of a list applies to its entries
  // one by one.
  const TextCase cases[] = {
      {"below", R"({"count":0})", "limited: count: 0 is out of range (1 to 20)"},
      {"above", R"({"count":21})", "limited: count: 21 is out of range (1 to 20)"},
      {"beyond 32 bits", R"({"count":5000000000})", "limited: count: 5000000000 is out of range (1 to 20)"},
      {"a decimal is still the wrong kind", R"({"count":2.0})",
       "limited: count: a decimal where a whole number is expected"},
      {"64-bit", R"({"seed":-1})", "limited: seed: -1 is out of range (0 to 4294967295)"},
      {"float below", R"({"share":0.05})", "limited: share: 0.05 is out of range (0.1 to 1)"},
      {"float beyond a float", R"({"share":1e300})", "limited: share: 1e300 is out of range (0.1 to 1)"},
      {"double", R"({"rate":0})", "limited: rate: 0 is out of range (1 to 1000)"},
      {"an entry of a list", R"({"times":[1, 7.5]})", "limited: times[1]: 7.5 is out of range (0 to 5)"},
      {"the bounds themselves", R"({"count":20,"seed":4294967295,"share":0.1,"rate":1,"times":[0,5]})",
       "(no error)"},
      {"the other bounds", R"({"count":1,"seed":0,"share":1,"rate":1000})", "(no error)"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ErrorOf<Limited>(c.text, "limited"), c.error) << c.what;
}

TEST(JsonReaderRanges, TheConfigurationTextsKeepAValueOutOfRangeForTheCheckToJudge) {
  // Under these rules the read succeeds and stores the values as written: count stays 0 and is not
  // moved up to 1.
  Limited l = records::FromJson<Limited>(R"({"count":0,"share":5,"times":[9]})", "limited",
                                         records::TextRules::Configuration)
                  .value();
  EXPECT_EQ(l.count, 0);
  // The check works on the record alone, so its paths lack the name of the text that strict
  // messages begin with.
  EXPECT_EQ(records::OutOfRangeFields(l),
            (std::vector<records::RangeProblem>{{"count", "0 is out of range (1 to 20)"},
                                                {"share", "5 is out of range (0.1 to 1)"},
                                                {"times[0]", "9 is out of range (0 to 5)"}}));
  // A default out of range is found the same way: what a text that leaves a member out gets.
  Limited none;
  none.count = 0;
  std::map<std::string, Limited> byName{{"k", none}};
  // The map key becomes the first part of the path. Only count is listed, so the untouched
  // defaults of Limited lie within their ranges.
  EXPECT_EQ(records::OutOfRangeFields(byName),
            (std::vector<records::RangeProblem>{{"k.count", "0 is out of range (1 to 20)"}}));
}

TEST(JsonReaderRanges, ARangedFieldIsWrittenAndLookedUpAsItself) {
  Limited l;
  l.count = 3;
  l.times = {0.5f};
  // Fields that were not set are written with their defaults, and a whole decimal keeps its ".0",
  // as in 60.0.
  EXPECT_EQ(records::ToJson(l), R"({"count":3,"seed":0,"share":0.5,"rate":60.0,"times":[0.5]})");
  int seen = 0;
  EXPECT_TRUE(records::VisitField(l, "count", [&](auto& field) {
    // The visitor must compile for the other field types too, hence the compile-time test. It also
    // shows that count arrives as a plain int; if it came as a wrapper, seen would stay 0.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>) seen = field;
  }));
  EXPECT_EQ(seen, 3);
}

TEST(JsonReaderRanges, CollectedRangeErrorsAreAllFoundAndTheValuesKeptInRange) {
  records::JsonReader reader(R"({"count":0,"share":5,"times":[1,9]})", "limited");
  // Has to come before Read: otherwise the first value out of range ends the read with an
  // exception and the later ones are not found.
  reader.CollectRangeErrors();
  Limited l;
  reader.Read(reader.Root(), l);
  std::vector<std::string> errors;
  for (const records::ReadError& e : reader.TakeRangeErrors()) errors.push_back(e.what());
  EXPECT_EQ(errors, (std::vector<std::string>{"limited: count: 0 is out of range (1 to 20)",
                                              "limited: share: 5 is out of range (0.1 to 1)",
                                              "limited: times[1]: 9 is out of range (0 to 5)"}));
  // Each value moves to the nearest bound: 0 becomes 1, 5 becomes 1 and 9 becomes 5. The first
  // entry of times is in range and stays 1.
  EXPECT_EQ(l.count, 1);
  EXPECT_EQ(l.share, 1.0f);
  EXPECT_EQ(l.times, (std::vector<float>{1, 5}));
}

// Keeps just the paths, in the order the reader gives them, for comparison with a literal list.
std::vector<std::string> UnknownPaths(const records::JsonReader& reader) {
  std::vector<std::string> out;
  for (const records::UnknownMember& m : reader.UnknownMembers()) out.push_back(m.path);
  return out;
}

TEST(JsonReaderUnknown, MembersNoReadAskedForAreListedFromTheTop) {
  records::JsonReader reader(R"({"i":1, "hp ":2, "plain":{"a":1,"b":2}, "byName":{"k":{"zz":1}},
      "vec":{"x":1,"z":2}, "tints":[], "inner":null, "zzz":{"deep":{"er":1}}})",
                             "sample");
  Sample s;
  reader.Read(reader.Root(), s);
  // The paths come sorted, not in text order: "hp " stands before byName in the text but after it
  // here. zzz is listed once as a whole, without the members inside it, and the empty list and the
  // null of known members add nothing.
  EXPECT_EQ(UnknownPaths(reader),
            (std::vector<std::string>{"byName.k.zz", "hp ", "plain.b", "vec.z", "zzz"}));
  // The space at the end is part of the name and is kept, in the name as well as in the path.
  EXPECT_EQ(reader.UnknownMembers()[1].name, "hp ");
}

TEST(JsonReaderUnknown, EveryReadOfAnObjectAddsTheMembersItKnows) {
  records::JsonReader reader(R"({"a":1, "i":2, "q":3, "hand":{"x":1, "y":2}})", "parts");
  Inner inner;
  Sample sample;
  reader.Read(reader.Root(), inner);
  reader.Read(reader.Root(), sample);
  // The two reads add up: a is known from Inner and i from Sample. What neither asks for remains.
  EXPECT_EQ(UnknownPaths(reader), (std::vector<std::string>{"hand", "q"}));
  reader.Know(reader.Root(), {"hand"});
  // Once hand itself is known it is no longer listed; knowing x inside it then brings up its other
  // member as hand.y.
  reader.Know(reader.Root()["hand"], {"x"});
  EXPECT_EQ(UnknownPaths(reader), (std::vector<std::string>{"hand.y", "q"}));
}

TEST(JsonReaderUnknown, AnObjectNoRecordWasReadFromHasNothingToMiss) {
  records::JsonReader reader(R"({"anything":{"at":"all"}})", "raw");
  // Members count as unknown only in an object of which some are known, so a reader that has read
  // nothing reports none.
  EXPECT_TRUE(reader.UnknownMembers().empty());
}

}  // namespace
}  // namespace recordstest
