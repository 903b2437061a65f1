/*
 * Runs HexagonMap and HexColumn inside the host runtime and checks what they keep up to date
 * there. The order of the map's children decides everything else: it gives each column its index,
 * its name, its cell and so its position, while the heights decide which adjacent columns are
 * linked as neighbours. MakeMap builds a ready map, and a later change shows after the next driver
 * step. The last tests cover a column's visual, which is swapped by name, and the tint applied to
 * its materials.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/map/HexagonMap.h"
#include "game/map/MapFixture.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"

namespace game {
namespace {

using maptest::MapTest;

std::vector<std::string> ChildNames(const host::SceneObject& object) {
  std::vector<std::string> names;
  for (host::SceneObject* child : object.Children()) names.push_back(child->Name());
  return names;
}

// Names read ring_cell_index, so "2_1_8" is cell 1 of ring 2 at index 8. With 10 children the
// second ring is only begun, which the numbering must allow.
TEST_F(MapTest, ColumnsAreNumberedAndNamedRingByRing) {
  struct Case {
    int children;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {1, {"0_0_0"}},
      {7, {"0_0_0", "1_0_1", "1_1_2", "1_2_3", "1_3_4", "1_4_5", "1_5_6"}},
      {10, {"0_0_0", "1_0_1", "1_1_2", "1_2_3", "1_3_4", "1_4_5", "1_5_6", "2_0_7", "2_1_8", "2_2_9"}},
  };
  for (const auto& c : cases) {
    HexagonMap& map = MakeMap(c.children);
    EXPECT_EQ(ChildNames(map.Object()), c.names);
    ASSERT_EQ(map.columns.size(), static_cast<size_t>(c.children));
    for (int i = 0; i < c.children; ++i) {
      EXPECT_EQ(map.columns[static_cast<size_t>(i)]->index, i);
      EXPECT_EQ(&map.columns[static_cast<size_t>(i)]->Object(), map.Object().Child(i));
    }
    // Removes the map at once, so the next case does not build a second one beside it.
    rt->DestroyImmediate(map.Object());
  }
}

// Ring 2 starts at index 7, so child 12 is its cell 12 - 7 = 5.
TEST_F(MapTest, ChildTwelveIsCellFiveOfRingTwo) {
  HexagonMap& map = MakeMap(19);
  EXPECT_EQ(map.Object().Child(12)->Name(), "2_5_12");
}

TEST_F(MapTest, LayoutPlacesColumnsOnTheirCellsAtTheirHeights) {
  HexagonMap& map = MakeMap(10, 2, 5, [](int i, HexColumn& c) { c.height = i == 7 ? 1 : 0; });
  host::SceneObject& seventh = *map.Object().Child(7);
  // Puts the column somewhere wrong first, so the right position afterwards can only come from the
  // layout.
  seventh.SetLocalPosition({9, 9, 9});
  driver->Step();
  EXPECT_EQ(seventh.LocalPosition(), (host::Vec3{4, 5, 0}));

  // Heights changed while a level is edited show on the next tick.
  map.columns[7]->height = -2;
  // Height times offset gives y: -2 · 0.5 = -1. Column 7 is cell 0 of ring 2, hence x = 2 · 2 = 4
  // both times.
  map.heightOffset = 0.5f;
  driver->Step();
  EXPECT_EQ(seventh.LocalPosition(), (host::Vec3{4, -1, 0}));
}

TEST_F(MapTest, EveryChangeToTheColumnsShowsOnTheNextTick) {
  HexagonMap& map = MakeMap(10, 2, 5);
  host::SceneObject& self = map.Object();
  driver->Step();
  // Where child `i` belongs now, `height` steps up.
  auto cell = [&](int i, int height) {
    // Reads the map's tileSize at the time of the call, so after the spacing case the expected
    // place already uses the new spacing.
    return map.GetTilePosition(HexagonMap::GetTileByIndex(i)) +
           host::Vec3{0, 5.0f * static_cast<float>(height), 0};
  };
  struct Case {
    const char* change;
    std::function<void()> apply;
    int child, height;
  };
  // The cases run in this order on one map and build on each other. Column 7 is raised to 2; once
  // child 1 is destroyed, it moves up to place 6 and keeps that height, so the last two cases look
  // for child 6 at height 2. The added child has no HexColumn and is expected at height 0.
  // Reordering the cases would break these numbers.
  const Case cases[] = {
      {"moved by hand",
       [&] {
         self.Child(7)->SetLocalPosition({1, 2, 3});
       },
       7, 0},
      {"a height alone", [&] { map.columns[7]->height = 2; }, 7, 2},
      {"a new child", [&] { rt->CreateObject("extra", &self); }, 10, 0},
      {"a child gone", [&] { rt->DestroyImmediate(*self.Child(1)); }, 6, 2},
      {"the spacing", [&] { map.tileSize = 1; }, 6, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    driver->Step();
    host::Vec3 p = self.Child(c.child)->LocalPosition(), want = cell(c.child, c.height);
    EXPECT_NEAR(p.x, want.x, 1e-5);
    EXPECT_NEAR(p.y, want.y, 1e-5);
    EXPECT_NEAR(p.z, want.z, 1e-5);
  }
}

TEST_F(MapTest, MapRunsWhileALevelIsAuthored) {
  host::RuntimeOptions authoring = Options();
  // The map must lay itself out while the runtime is not playing, so the same numbering, naming
  // and placing are checked in that mode.
  authoring.playing = false;
  Restart(authoring);
  host::SceneObject* object = rt->CreateObject("Map").Get();
  auto& map = object->AddComponent<HexagonMap>();
  map.tileSize = 1;
  for (int i = 0; i < 7; ++i) rt->CreateObject("c", object)->AddComponent<HexColumn>().height = 1;
  driver->Step();
  EXPECT_EQ(map.columns.size(), 7u);
  EXPECT_EQ(object->Child(4)->Name(), "1_3_4");
  host::Vec3 p = object->Child(4)->LocalPosition();
  // Index 4 is cell 3 of ring 1, at 180 degrees, so x is -1. Its height of 1 at the default offset
  // of 5 gives y = 5.
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(p.y, 5);
  EXPECT_NEAR(p.z, 0, 1e-6);
}

TEST_F(MapTest, NeighboursOfTheCentreInDirectionOrder) {
  HexagonMap& map = MakeMap(7);
  // Directions start at +x and go round by 60 degrees. A missing cell is left out without a
  // placeholder, so a position in the list does not tell the direction.
  EXPECT_EQ(map.columns[0]->neighbours, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Ring 1, cell 0 on +x: the centre lies at 180 degrees, 2 at 120, 6 at 240.
  EXPECT_EQ(map.columns[1]->neighbours, (std::vector<int>{2, 0, 6}));
}

// What counts is the size of the height difference, not its sign, and the link must appear in both
// lists or in neither.
TEST_F(MapTest, NeighboursWithinOneHeightStep) {
  struct Case {
    int neighbourHeight;
    bool linked;
  };
  const Case cases[] = {{0, true}, {1, true}, {-1, true}, {2, false}, {-3, false}};
  for (const auto& c : cases) {
    HexagonMap& map =
        MakeMap(7, 1, 5, [&](int i, HexColumn& col) { col.height = i == 1 ? c.neighbourHeight : 0; });
    auto lists = [](const HexColumn& col, int other) {
      return std::find(col.neighbours.begin(), col.neighbours.end(), other) != col.neighbours.end();
    };
    EXPECT_EQ(lists(*map.columns[0], 1), c.linked) << c.neighbourHeight;
    EXPECT_EQ(lists(*map.columns[1], 0), c.linked) << c.neighbourHeight;
    rt->DestroyImmediate(map.Object());
  }
}

TEST_F(MapTest, NeighboursOnAPartialOuterRing) {
  HexagonMap& map = MakeMap(10);
  // 8 is ring 2 cell 1, between 7 and 9; 1 and 2 inside; the rest of ring 2 is missing.
  EXPECT_EQ(map.columns[8]->neighbours, (std::vector<int>{9, 2, 1, 7}));
  // Column 9 is the ring's corner at 60 degrees. Its neighbour at 180 degrees would be column 10,
  // which does not exist, so only 2 and 8 remain.
  EXPECT_EQ(map.columns[9]->neighbours, (std::vector<int>{2, 8}));
}

// Works out the neighbours a second way, through axial coordinates, on 127 columns of varied
// height. The lists are compared in order, so DIRECTIONS must run the same way round as the map's
// own search.
TEST_F(MapTest, NeighboursAreTheAdjacentCellsWithinOneStep) {
  const int count = maptest::ColumnsInRings(6);
  HexagonMap& map = MakeMap(count, 1.25f, 0.5f, [](int i, HexColumn& c) { c.height = ScatteredHeight(i); });
  for (int i = 0; i < count; ++i) {
    std::vector<int> want;
    for (const maptest::Axial& d : maptest::DIRECTIONS) {
      maptest::Axial a = maptest::AxialOf(i);
      // A negative index means the cell lies outside the map's columns.
      int n = maptest::IndexOfAxial({a.q + d.q, a.r + d.r}, count);
      if (n >= 0 && std::abs(ScatteredHeight(n) - ScatteredHeight(i)) <= 1) want.push_back(n);
    }
    EXPECT_EQ(map.columns[static_cast<size_t>(i)]->neighbours, want) << i;
  }
}

// Two things block a column: its own fixed flag, or a count above 0 in blocks. Clearing the count
// therefore frees column 1 but not column 3, whose flag is set.
TEST_F(MapTest, BlockedColumns) {
  HexagonMap& map = MakeMap(7, 1, 5, [](int i, HexColumn& c) { c.blocked = i == 3; });
  EXPECT_FALSE(map.IsColumnBlocked(1));
  map.blocks[1] = 1;
  EXPECT_TRUE(map.IsColumnBlocked(1));
  map.blocks[1] = 2;
  EXPECT_TRUE(map.IsColumnBlocked(1));
  map.blocks[1] = 0;
  EXPECT_FALSE(map.IsColumnBlocked(1));
  map.blocks[1] = -1;  // counts are not kept from going below 0
  EXPECT_FALSE(map.IsColumnBlocked(1));

  EXPECT_TRUE(map.IsColumnBlocked(3));
  map.blocks[3] = 0;
  EXPECT_TRUE(map.IsColumnBlocked(3));
}

TEST_F(MapTest, ColumnAtAnIndex) {
  HexagonMap& map = MakeMap(7);
  EXPECT_EQ(map.GetColumAt(0), map.columns[0].Get());
  EXPECT_EQ(map.GetColumAt(6), map.columns[6].Get());
  // Null past the end lets callers walk the columns by index until nothing comes back, as the soak
  // test does.
  EXPECT_EQ(map.GetColumAt(7), nullptr);
  EXPECT_EQ(map.GetColumAt(-1), nullptr);
}

TEST_F(MapTest, ColumnsEndBeforeAChildThatIsNotAColumn) {
  host::SceneObject* object = rt->CreateObject("Map").Get();
  auto& map = object->AddComponent<HexagonMap>();
  map.tileSize = 1;
  for (int i = 0; i < 3; ++i) rt->CreateObject("c", object)->AddComponent<HexColumn>();
  rt->CreateObject("stray", object);
  rt->CreateObject("c", object)->AddComponent<HexColumn>();
  host::LogCapture log;
  driver->Step();
  // The fifth child is a column but follows the stray one, so it is not listed. The list stops
  // there, which keeps a column's place in it equal to its child index.
  EXPECT_EQ(map.columns.size(), 3u);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_NEAR(object->Child(3)->LocalPosition().x, -0.5f, 1e-5);  // still laid out, on the ground
  EXPECT_EQ(object->Child(3)->LocalPosition().y, 0);
}

// Column visuals: a template per name with a renderer on the visual and one on a child.
class ColumnVisualTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    for (const char* name : {"grass", "stone"}) {
      // The builder runs later, at each Instantiate. It captures the name pointer by value, which
      // stays valid because it points to a string literal.
      rt->GetTemplates().Register(std::string("ColumnVisuals/") + name, [name](host::SceneObject& root) {
        root.AddComponent<host::MeshRenderer>().material.name = name;
        host::SceneObject* side = root.GetRuntime().CreateObject("side", &root).Get();
        side->AddComponent<host::MeshRenderer>().material.name = std::string(name) + " side";
      });
    }
  }
  host::SceneObject& Column() {
    // Made on first use and then shared for the rest of the test. Its name "column" appears in the
    // error text checked below.
    if (!column_) column_ = rt->CreateObject("column");
    return *column_;
  }
  host::Ref<host::SceneObject> column_;
};

TEST_F(ColumnVisualTest, LoadVisualCreatesItOnce) {
  auto& column = Column().AddComponent<HexColumn>();
  // Moves the column off the origin, so a visual at local zero is shown to follow its parent.
  Column().SetLocalPosition({3, 2, 1});
  column.LoadVisual("grass");
  host::Ref<host::SceneObject> first = column.visual;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "grass");
  EXPECT_EQ(first->Parent(), &Column());
  EXPECT_EQ(first->LocalPosition(), (host::Vec3{0, 0, 0}));

  // The same name again must keep the existing object, not build a second one.
  column.LoadVisual("grass");
  EXPECT_EQ(column.visual, first);
  EXPECT_EQ(Column().ChildCount(), 1);
}

TEST_F(ColumnVisualTest, LoadVisualWithANewNameReplacesTheOldOneAtOnce) {
  auto& column = Column().AddComponent<HexColumn>();
  column.LoadVisual("grass");
  host::Ref<host::SceneObject> grass = column.visual;
  column.LoadVisual("stone");
  EXPECT_FALSE(grass);  // gone now, not at the end of the frame
  EXPECT_EQ(Column().ChildCount(), 1);
  EXPECT_EQ(column.visual->Name(), "stone");
}

TEST_F(ColumnVisualTest, LoadVisualWithAMissingNameKeepsTheVisual) {
  auto& column = Column().AddComponent<HexColumn>();
  column.LoadVisual("grass");
  host::Ref<host::SceneObject> grass = column.visual;
  host::LogCapture log;
  column.LoadVisual("lava");
  // A name that climbs out of the visuals folder ends like an unknown one: an error is logged and
  // the old visual stays.
  column.LoadVisual("../Configs/unit");
  EXPECT_EQ(column.visual, grass);
  EXPECT_EQ(Column().ChildCount(), 1);
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[0], "column: no column visual \"ColumnVisuals/lava\"");

  auto& bare = rt->CreateObject("bare")->AddComponent<HexColumn>();
  bare.LoadVisual("lava");
  EXPECT_FALSE(bare.visual);
}

// Materials are collected once, on the first frame, so a visual has to be loaded before then to be
// tinted. The tint goes into color and leaves baseColor alone.
TEST_F(ColumnVisualTest, SetColorTintsTheMaterialsGatheredOnTheFirstFrame) {
  auto& column = Column().AddComponent<HexColumn>();
  column.LoadVisual("grass");
  driver->Step();
  ASSERT_EQ(column.materials.size(), 2u);
  EXPECT_EQ(column.materials[0]->material.name, "grass");
  EXPECT_EQ(column.materials[1]->material.name, "grass side");

  const host::Color tint{0.2f, 0.9f, 0.4f, 0.5f};
  column.SetColor(tint);
  for (auto& r : column.materials) {
    EXPECT_EQ(r->material.color, tint);
    EXPECT_EQ(r->material.baseColor, host::Color::White());  // the art itself is left alone
  }

  // A replaced visual's materials are not gathered again; tinting must not reach freed ones.
  column.LoadVisual("stone");
  column.SetColor(host::Color::Red());
  auto* stone = column.visual->GetComponent<host::MeshRenderer>();
  // Still white, because the new visual's renderer is not in the materials list.
  EXPECT_EQ(stone->material.color, host::Color::White());
}

}  // namespace
}  // namespace game
