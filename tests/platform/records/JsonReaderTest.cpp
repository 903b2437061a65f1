/*
 * Runs two tables of JSON texts through records::FromJson and compares the outcome with what each
 * row expects. Rows of ACCEPTED go through Read, which unwraps the record and hands it to the
 * row's check; rows of REJECTED go through ErrorOf, which turns a thrown ReadError into its
 * message for an exact comparison. Both helpers use the Configuration rules and the text name
 * "sample", which is why the expected messages begin with that word. The single tests at the end
 * call FromJson directly without naming rules, for a null text, the parts of an error and very
 * deep nesting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "SampleRecord.h"
#include "platform/records/Json.h"

namespace recordstest {
namespace {

// By the rules of the configuration texts, which also take numbers written as strings.
Sample Read(const std::string& text) {
  // The result is empty when the whole text is null, so value() only suits texts that hold an
  // object.
  return records::FromJson<Sample>(text, "sample", records::TextRules::Configuration).value();
}

std::string ErrorOf(const std::string& text) {
  try {
    records::FromJson<Sample>(text, "sample", records::TextRules::Configuration);
  } catch (const records::ReadError& e) {
    // The return type copies the message into a string of its own before the exception object goes
    // away.
    return e.what();
  }
  // No expected message equals this, so a text that is wrongly accepted fails the comparison and
  // shows why.
  return "(no error)";
}

struct ReadCase {
  const char* rule;
  const char* text;
  // A failed ASSERT inside a check leaves only that lambda, but the failure still counts against
  // the running test.
  std::function<void(const Sample&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase; without it a failing case would not be shown by its rule and text.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.rule << ": " << c.text;
}

class ReaderAccepts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderAccepts, ReadsTheValue) {
  const auto& c = GetParam();
  c.check(Read(c.text));
}

// Number rows sit on the edges: -2147483648 is the lowest 32-bit int and 9223372036854775807 the
// highest 64-bit one. In the row on the same name in different maps, the repeated "a" stands
// inside a string value, so it must not count as a duplicate. Both date-time rows name one moment:
// 21:05:03.25 is 09:05:03.250 PM.
const ReadCase ACCEPTED[] = {
    {"members by name in any order, unknown ignored", R"({"flag":true,"zzz":[1,{}],"i":3})",
     [](const Sample& s) {
       EXPECT_EQ(s.i, 3);
       EXPECT_TRUE(s.flag);
     }},
    {"absent members keep defaults", "{}",
     [](const Sample& s) {
       EXPECT_EQ(s.i, 0);
       EXPECT_FALSE(s.inner.has_value());
       // 7 is the initializer in Inner, so this shows that an absent record is left as constructed
       // and not zeroed.
       EXPECT_EQ(s.plain.a, 7);
       EXPECT_TRUE(s.tints.empty());
       EXPECT_EQ(s.vec, host::Vec2(0, 0));
     }},
    {"names are case-sensitive", R"({"I":5,"Flag":true})",
     [](const Sample& s) {
       // "I" and "Flag" match no described name, so they are skipped like unknown members and
       // raise no error.
       EXPECT_EQ(s.i, 0);
       EXPECT_FALSE(s.flag);
     }},
    {"int from an integer", R"({"i":-2147483648})",
     [](const Sample& s) { EXPECT_EQ(s.i, std::numeric_limits<int>::min()); }},
    {"int from a string of a whole number", R"({"i":" -12 "})", [](const Sample& s) { EXPECT_EQ(s.i, -12); }},
    {"64-bit int beyond 32 bits", R"({"big":9223372036854775807})",
     [](const Sample& s) { EXPECT_EQ(s.big, std::numeric_limits<std::int64_t>::max()); }},
    {"64-bit int from a string", R"({"big":"-5000000000"})",
     [](const Sample& s) { EXPECT_EQ(s.big, -5000000000); }},
    {"float from an integer", R"({"f":3})", [](const Sample& s) { EXPECT_EQ(s.f, 3.0f); }},
    {"float from a decimal with exponent", R"({"f":1.5E2})", [](const Sample& s) { EXPECT_EQ(s.f, 150.0f); }},
    {"float from a numeric string", R"({"f":"2.25","d":"1e3"})",
     [](const Sample& s) {
       EXPECT_EQ(s.f, 2.25f);
       EXPECT_EQ(s.d, 1000.0);
     }},
    {"float from an integer beyond 64 bits", R"({"d":123456789012345678901234})",
     [](const Sample& s) { EXPECT_DOUBLE_EQ(s.d, 1.23456789012345678901234e23); }},
    {"float list", R"({"floats":[10, 12.5, 30]})",
     [](const Sample& s) {
       EXPECT_EQ(s.floats, (std::vector<float>{10, 12.5f, 30}));
     }},
    {"enumeration by value", R"({"tint":2})", [](const Sample& s) { EXPECT_EQ(s.tint, Tint::Blue); }},
    {"enumeration by name", R"({"tint":"Blue","tints":["Green",0]})",
     [](const Sample& s) {
       EXPECT_EQ(s.tint, Tint::Blue);
       EXPECT_EQ(s.tints, (std::vector<Tint>{Tint::Green, Tint::Red}));
     }},
    {"string from numbers and booleans", R"({"text":12.50,"plain":{"s":true}})",
     [](const Sample& s) {
       // The number keeps its spelling from the text; a detour through a double would lose the
       // trailing zero.
       EXPECT_EQ(s.text, "12.50");
       EXPECT_EQ(s.plain.s, "true");
     }},
    {"null for strings, lists and records", R"({"text":null,"tints":null,"inner":null,"byName":null})",
     [](const Sample& s) {
       // These values equal the defaults, so what the row proves is that null is taken without an
       // error here, unlike for i, flag or plain.
       EXPECT_EQ(s.text, "");
       EXPECT_TRUE(s.tints.empty());
       EXPECT_FALSE(s.inner.has_value());
     }},
    {"a record present takes construction defaults for what it leaves out", R"({"inner":{"s":"x"}})",
     [](const Sample& s) {
       // Stops before the lines below dereference an empty optional.
       ASSERT_TRUE(s.inner.has_value());
       EXPECT_EQ(s.inner->a, 7);
       EXPECT_EQ(s.inner->s, "x");
     }},
    {"comments and single quotes", "// heading\n{ /* block\n */ 'text': 'plain', \"i\": 4 // tail\n}",
     [](const Sample& s) {
       EXPECT_EQ(s.i, 4);
       EXPECT_EQ(s.text, "plain");
     }},
    {"single-quoted string holding a double quote", R"({'text':'say "hi"'})",
     [](const Sample& s) { EXPECT_EQ(s.text, "say \"hi\""); }},
    {"vector with x and y", R"({"vec":{"y":-2.5,"x":1}})",
     [](const Sample& s) { EXPECT_EQ(s.vec, host::Vec2(1, -2.5f)); }},
    {"map keyed by names", R"({"byName":{"b":{"a":2},"a":{}}})",
     [](const Sample& s) {
       ASSERT_EQ(s.byName.size(), 2u);
       EXPECT_EQ(s.byName.at("b").a, 2);
       EXPECT_EQ(s.byName.at("a").a, 7);
     }},
    {"the same name in different maps", R"({"byName":{"a":{"s":"{\"a\":1,\"a\":2}"},'b':{}}})",
     [](const Sample& s) { EXPECT_EQ(s.byName.size(), 2u); }},
    {"date-time in the saved form", R"({"when":"12/19/2024 09:05:03.250 PM"})",
     [](const Sample& s) { EXPECT_EQ(s.when.ToSavedText(), "12/19/2024 09:05:03.250 PM"); }},
    {"date-time in ISO 8601", R"({"when":"2024-12-19T21:05:03.25"})",
     [](const Sample& s) { EXPECT_EQ(s.when.ToSavedText(), "12/19/2024 09:05:03.250 PM"); }},
};

INSTANTIATE_TEST_SUITE_P(Rules, ReaderAccepts, ::testing::ValuesIn(ACCEPTED));

struct RejectCase {
  const char* text;
  // The whole message: text name, path and problem, joined by ": ". The path is left out when the
  // document itself is at fault, as for "[1]" or a text that does not parse.
  const char* error;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
  *os << c.text;
}

class ReaderRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ReaderRejects, NamesTheTextAndThePath) {
  EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error);
}

// Whole numbers are judged by spelling, so 3.0 and 1e2 fail for an int although their values are
// whole. 2147483648 and 9223372036854775808 are each one above the highest value of their type.
// The duplicate "a" must be noticed across a comment and a change of quotes. The last three rows
// pin the parser's own wording and column numbers, so another parser can break them without any
// change in the reading rules.
const RejectCase REJECTED[] = {
    {R"({"i":3.0})", "sample: i: a decimal where a whole number is expected"},
    {R"({"i":1e2})", "sample: i: a decimal where a whole number is expected"},
    {R"({"i":2147483648})", "sample: i: 2147483648 is outside the 32-bit range"},
    {R"({"i":"12.5"})", R"(sample: i: the string "12.5" where a whole number is expected)"},
    {R"({"i":"abc"})", R"(sample: i: the string "abc" where a whole number is expected)"},
    {R"({"i":true})", "sample: i: true where a whole number is expected"},
    {R"({"i":null})", "sample: i: null where a whole number is expected"},
    {R"({"big":9223372036854775808})", "sample: big: 9223372036854775808 is outside the 64-bit range"},
    {R"({"f":"fast"})", R"(sample: f: the string "fast" where a number is expected)"},
    {R"({"f":null})", "sample: f: null where a number is expected"},
    {R"({"f":[1]})", "sample: f: a list where a number is expected"},
    {R"({"flag":1})", "sample: flag: a whole number where true or false is expected"},
    {R"({"flag":"true"})", R"(sample: flag: the string "true" where true or false is expected)"},
    {R"({"flag":null})", "sample: flag: null where true or false is expected"},
    {R"({"tint":"blue"})", R"(sample: tint: "blue" is not a Tint)"},
    {R"({"tint":3})", "sample: tint: 3 is not a value of Tint"},
    {R"({"tint":1.0})", "sample: tint: a decimal where a Tint is expected"},
    {R"({"tint":null})", "sample: tint: null where a Tint is expected"},
    {R"({"tints":[0,"Gren"]})", R"(sample: tints[1]: "Gren" is not a Tint)"},
    {R"({"text":{}})", "sample: text: an object where a string is expected"},
    {R"({"tints":{}})", "sample: tints: an object where a list is expected"},
    {R"({"plain":null})", "sample: plain: null where an object is expected"},
    {R"({"inner":[]})", "sample: inner: a list where an object is expected"},
    {R"({"vec":{"x":"left"}})", R"(sample: vec.x: the string "left" where a number is expected)"},
    {R"({"when":"yesterday"})", R"(sample: when: the string "yesterday" is not a date-time)"},
    {R"({"when":5})", "sample: when: a whole number where a date-time is expected"},
    {R"({"byName":{"a":{},/*x*/'a':{"a":1}}})", R"(sample: byName.a: the name "a" appears twice)"},
    {R"({"byName":{"k":{"a":1.5}}})", "sample: byName.k.a: a decimal where a whole number is expected"},
    {"[1]", "sample: a list where an object is expected"},
    {"{", "sample: not valid JSON: Line 1, Column 2 Missing '}' or object member name"},
    {"{} {}", "sample: not valid JSON: Line 1, Column 4 Extra non-whitespace after JSON value."},
    {"", "sample: not valid JSON: Line 1, Column 1 Syntax error: value, object or array expected."},
};

INSTANTIATE_TEST_SUITE_P(Rules, ReaderRejects, ::testing::ValuesIn(REJECTED));

TEST(JsonReader, ANullTextReadsAsNone) {
  // Null as the whole document gives an empty result, whereas null for a plain record member is an
  // error.
  EXPECT_FALSE(records::FromJson<Sample>(" null ", "sample").has_value());
}

TEST(JsonReader, ErrorCarriesItsParts) {
  try {
    records::FromJson<std::vector<Sample>>(R"([{}, {"tints":[1, 5]}])", "list");
    FAIL() << "no error";
  } catch (const records::ReadError& e) {
    EXPECT_EQ(e.TextName(), "list");
    // Indices count from 0: the second record, then the second entry of its tints. A path that
    // starts in a list has no leading dot.
    EXPECT_EQ(e.Path(), "[1].tints[1]");
    EXPECT_EQ(e.Problem(), "5 is not a value of Tint");
  }
}

TEST(JsonReader, DeepNestingIsAnErrorNotACrash) {
  // The brackets are never closed, so the text is invalid as well as deep; the point is that a
  // ReadError arrives before recursion could exhaust the stack.
  std::string deep(100000, '[');
  EXPECT_THROW(records::FromJson<Sample>(deep, "deep"), records::ReadError);
}

}  // namespace
}  // namespace recordstest
