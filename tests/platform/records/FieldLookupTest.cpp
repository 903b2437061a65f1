/*
 * Looks up described fields by name and checks both reading and changing them through a visitor.
 * LooseField turns a scalar into a LooseValue, while the direct VisitField calls check whether the
 * name was found. The records' describe methods supply the names, with a static wrapped in
 * records::Static.
 */
#include <gtest/gtest.h>

#include "SampleRecord.h"
#include "platform/records/FieldLookup.h"

namespace recordstest {
namespace {

struct WithStatic {
  static inline int shared = 9;
  int own = 1;

  template <class V>
  void describe(V& v) {
    v("own", own);
    v("shared", records::Static<int>{shared});
  }
};

// The field's loose value; monostate when there is no such field or it is not a scalar.
records::LooseValue LooseField(auto& record, std::string_view name) {
  records::LooseValue out;
  records::VisitField(record, name, [&](auto& field) { out = records::ToLoose(field); });
  return out;
}

TEST(FieldLookup, ReadsScalarFieldsLoosely) {
  Sample s;
  s.i = 4;
  s.big = 5000000000;
  s.text = "hi";
  s.tint = Tint::Blue;
  EXPECT_EQ(std::get<std::int32_t>(LooseField(s, "i")), 4);
  EXPECT_EQ(std::get<std::int64_t>(LooseField(s, "big")), 5000000000);
  EXPECT_EQ(std::get<std::string>(LooseField(s, "text")), "hi");
  EXPECT_EQ(std::get<records::EnumValue>(LooseField(s, "tint")),
            (records::EnumValue{2, "Tint", "Blue"}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(LooseField(s, "inner"))) << "records are walked into";
  // The visit succeeds although LooseField gave monostate, so monostate alone does not mean that
  // the field is missing.
  EXPECT_TRUE(records::VisitField(s, "inner", [](auto&) {}));
  EXPECT_FALSE(records::VisitField(s, "I", [](auto&) {})) << "names are exact";
}

TEST(FieldLookup, ReachesFieldsForChangeAndStatics) {
  Sample s;
  EXPECT_TRUE(records::VisitField(s, "plain", [](auto& field) {
    // The generic lambda has to compile for each described field type, so the compile-time check
    // keeps field.a away from types such as int.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, Inner>) field.a = 42;
  }));
  EXPECT_EQ(s.plain.a, 42);
  WithStatic w;
  EXPECT_EQ(std::get<std::int32_t>(LooseField(w, "shared")), 9);
  EXPECT_FALSE(records::VisitField(w, "missing", [](auto&) { FAIL(); }));
}

}  // namespace
}  // namespace recordstest
