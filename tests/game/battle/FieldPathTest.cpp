// The game-state lookup by "/" paths from the battle controller.
#include <gtest/gtest.h>

#include "game/battle/BattleFixture.h"
#include "platform/records/FieldPath.h"

namespace {

using battletest::BattleTest;
using game::TeamEnum;
using records::FieldPathError;
using records::FieldValue;

class FieldPathTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Load({}, {{"Foot", 7}, {"Bowman", 8}});
    // A Foot (4) and a Brute (7) bought out of 10: placing does not check the budget itself.
    Gm().SpawnUnit(0, 14);
    Gm().SpawnUnit(1, 15);
    driver->Step();
  }
  records::LooseValue Scalar(std::string_view path) {
    FieldValue v = Gm().GetValueByField(path);
    EXPECT_EQ(v.kind, FieldValue::Kind::Scalar) << path;
    return v.scalar;
  }
};

TEST_F(FieldPathTest, PathsEndOnTheirValues) {
  struct Case {
    const char* path;
    records::LooseValue expected;
  };
  const Case cases[] = {
      {"money", std::int32_t{-1}},
      {"units/Count", std::int32_t{2}},
      {"units/Count/turn", std::int32_t{2}},  // Count ends the walk
      {"unitNames/0", std::string("Foot")},
      {"units/0/hp", std::int32_t{30}},
      {"units/1/unitName", std::string("Brute")},
      {"teams/1", std::int32_t{0}},  // keyed by team id, not by text
      {"turn", std::int32_t{0}},
      {"map/columns/Count", std::int32_t{19}},
      {"map/columns/7/index", std::int32_t{7}},
      {"map/blocks/7", std::int32_t{0}},     // keyed by column number: never a text key
      {"instance/money", std::int32_t{-1}},  // a static field
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(c.path), c.expected) << c.path;
  auto team = std::get<records::EnumValue>(Scalar("units/0/team"));
  EXPECT_EQ(team.value, 1);
  EXPECT_EQ(team.name, "Ally");
  EXPECT_EQ(Gm().GetValueByField("units").kind, FieldValue::Kind::List);
  EXPECT_EQ(Gm().GetValueByField("units").count, 2u);
  EXPECT_EQ(Gm().GetValueByField("selectedUnit").kind, FieldValue::Kind::Record);
}

TEST_F(FieldPathTest, BrokenPathsAreErrors) {
  Gm().SetSelectUnit(nullptr);
  EXPECT_EQ(Gm().GetValueByField("selectedUnit").kind, FieldValue::Kind::None);
  for (const char* path : {"selectedUnit/hp", "unitNames/9", "unitNames/x", "unitNames/-1", "", "nothing",
                           "money/more", "dragging", "started", "units/0/cfg", "units/0/moving"}) {
    EXPECT_THROW(Gm().GetValueByField(path), FieldPathError) << path;
  }
}

}  // namespace
