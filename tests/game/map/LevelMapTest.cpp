/*
 * Checks the path from a level's "map" JSON to a HexagonMap in the scene. Most tests wrap a few
 * rows with MapText, parse them, and let ReadLevelMap build the columns under a scene object; one
 * frame is then run before the map is inspected. Others go through LoadLevelMapFile with the
 * shipped level or with paths that must fail. Rows are written as seen from above, far side first,
 * while columns are numbered from the centre outwards ring by ring, and much of the checking is
 * about that translation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/map/ColumnVisuals.h"
#include "game/map/LevelMap.h"
#include "game/map/MapFixture.h"
#include "platform/host/Assets.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

// The value is returned as its own object, so it outlives the reader, which is a temporary here.
Json::Value Parse(const std::string& text) {
  return records::JsonReader(text, "test").Root();
}

// A map member with the usual kinds around the given rows.
std::string MapText(const std::string& rows,
                    const std::string& more = R"("tileSize": 2, "heightOffset": 0.5)") {
  // Everything but kinds and rows comes from `more`, so a test can leave out or spoil one member
  // at a time. The rows are passed as quoted texts with commas between them, without the brackets.
  return "{" + more + R"(, "kinds": {"g": {"visual": "grass"}, "s": {"visual": "stone"},
      "w": {"visual": "water", "blocked": true, "dropable": false}}, "rows": [)" +
         rows + "]}";
}

// The shipped visuals must be registered before a map is built, because columns look theirs up by
// name; a column whose visual is not found stays bare. `scene` is the parent the maps are built
// under.
class LevelMapTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    RegisterColumnVisuals(rt->GetTemplates());
    scene = rt->CreateObject("Level");
  }
  // For texts that are valid: a ReadError would escape from here and fail the test. The map stays
  // in the scene as a child of `scene`, so the reference remains usable after the local Ref is
  // gone.
  HexagonMap& Build(const std::string& mapText) {
    host::Ref<HexagonMap> map = ReadLevelMap(Parse(mapText), "Scenes/test", scene.Get());
    driver->Step();
    return *map;
  }
  host::Ref<host::SceneObject> scene;
};

TEST_F(LevelMapTest, CellsLandOnTheirColumns) {
  // Each cell's height is 10·row + cell, so the built map shows where every cell went.
  std::string rows;
  // Two rings make 2·2+1 = 5 rows of 3, 4, 5, 4 and 3 cells, 19 columns in all: the centre, 6
  // around it and 12 around those.
  const int rings = 2;
  for (int j = 0; j < 2 * rings + 1; ++j) {
    std::string row;
    // A row loses one cell for each step away from the middle row. Row 0 becomes "0g 1g 2g " and
    // row 1 "10g 11g 12g 13g "; the trailing space does no harm.
    for (int i = 0; i < 2 * rings + 1 - std::abs(rings - j); ++i) row += std::to_string(10 * j + i) + "g ";
    rows += (j ? ",\"" : "\"") + row + "\"";
  }
  // With a heightOffset of 0 the heights, which run up to 42, serve only as labels and all the
  // columns stay level.
  HexagonMap& map = Build(MapText(rows, R"("tileSize": 2, "heightOffset": 0)"));
  ASSERT_EQ(map.columns.size(), 19u);

  struct Case {
    int row;
    std::vector<int> columns;  // cell by cell, left to right
  };
  // The middle row crosses both rings: 13 and 4 on the −x side, the centre 0, then 1 and 7 on the
  // +x side. Each ring starts at +x and runs by way of the far side, so ring 2 has its corners at
  // 7, 9, 11, 13, 15 and 17.
  const Case cases[] = {
      {0, {11, 10, 9}},  // the far side: corners at 120 and 60 degrees at the ends
      {2, {13, 4, 0, 1, 7}},
      {4, {15, 16, 17}},
  };
  for (const auto& c : cases)
    for (size_t i = 0; i < c.columns.size(); ++i)
      EXPECT_EQ(map.columns[static_cast<size_t>(c.columns[i])]->height, 10 * c.row + static_cast<int>(i))
          << c.row << "," << i;

  // Every cell sits where the rows draw it: rows √3/2 tiles apart, cells a tile apart.
  for (int j = 0; j < 2 * rings + 1; ++j) {
    // Positive for the far rows, so the first row in the text has the largest z.
    int r = rings - j;
    for (int i = 0; i < 2 * rings + 1 - std::abs(r); ++i) {
      // The leading 2 is the tile size, and each row away from the middle shifts its start by half
      // a tile. Row 0, cell 0 lies at x = 2·(−2 + 1 + 0) = −2 and z = 2·0.866·2 ≈ 3.46, which is
      // column 11.
      float x =
          2 * (static_cast<float>(-rings) + 0.5f * static_cast<float>(std::abs(r)) + static_cast<float>(i));
      float z = 2 * 0.8660254f * static_cast<float>(r);
      int index = map.GetTileIndexByPosition({x, 0, z});
      EXPECT_EQ(map.columns[static_cast<size_t>(index)]->height, 10 * j + i) << j << "," << i;
    }
  }
}

TEST_F(LevelMapTest, ColumnsTakeTheirKindsHeightsAndLooks) {
  // The centre is 2 high. Columns 1 and 3 are one step below it; 2, 5 and 6 are two or three steps
  // below, and 4 is blocked water. The neighbour check at the end relies on these heights.
  HexagonMap& map = Build(MapText(R"(" 1g 0s", "0w 2g 1g", " 0g -1s")", R"("tileSize": 2)"));
  EXPECT_EQ(map.tileSize, 2);
  EXPECT_EQ(map.heightOffset, 5);  // left out
  EXPECT_EQ(map.Object().Parent(), scene.Get());
  ASSERT_EQ(map.columns.size(), 7u);

  struct Case {
    int index, height;
    const char* visual;
    bool blocked, dropable;
  };
  // By index, not in reading order: the middle row "0w 2g 1g" holds columns 4, 0 and 1, the first
  // row 3 and 2, the last row 5 and 6.
  const Case cases[] = {
      {0, 2, "grass", false, true},  {1, 1, "grass", false, true}, {2, 0, "stone", false, true},
      {3, 1, "grass", false, true},  {4, 0, "water", true, false}, {5, 0, "grass", false, true},
      {6, -1, "stone", false, true},
  };
  for (const auto& c : cases) {
    const HexColumn& column = *map.columns[static_cast<size_t>(c.index)];
    EXPECT_EQ(column.height, c.height) << c.index;
    EXPECT_EQ(column.visualName, c.visual) << c.index;
    EXPECT_EQ(column.blocked, c.blocked) << c.index;
    EXPECT_EQ(column.dropable, c.dropable) << c.index;
    ASSERT_TRUE(column.visual) << c.index;
    EXPECT_EQ(column.visual->Name(), c.visual) << c.index;
    EXPECT_FALSE(column.materials.empty()) << c.index;
    EXPECT_EQ(column.Object().LocalPosition().y, 5.0f * static_cast<float>(c.height)) << c.index;
  }
  // The neighbour pass saw the layout: 0 (height 2) reaches 1 and 3 but not the low ones.
  EXPECT_EQ(map.columns[0]->neighbours, (std::vector<int>{1, 3}));
}

TEST_F(LevelMapTest, ATapFromAboveHitsTheColumnUnderIt) {
  // At tile size 2 the sides are 1 from the centre and the corners about 1.155, with corners on
  // the z axis. So 0.85 along x and (−0.45, −0.8), about 0.92 out, fall just inside two sides, and
  // 1.1 along z just inside a corner.
  HexagonMap& map = Build(MapText(R"(" 1g 0s", "0w 2g 1g", " 0g -1s")", R"("tileSize": 2)"));
  for (int i = 0; i < 7; ++i) {
    host::Vec3 top = map.columns[static_cast<size_t>(i)]->Object().Position();
    // Near a side of the cell, and near a corner: the collider covers the whole hexagon.
    for (host::Vec3 offset :
         {host::Vec3{0.85f, 0, 0}, host::Vec3{0, 0, 1.1f}, host::Vec3{-0.45f, 0, -0.8f}}) {
      // Starting 50 above the column's own top clears every neighbour: heights −1 to 2 at the
      // default offset of 5 differ by 15 at most.
      host::Ray down{top + offset + host::Vec3{0, 50, 0}, {0, -1, 0}};
      auto hit = rt->Raycast(down, 100, host::Layers::Mask(host::Layers::Default));
      ASSERT_TRUE(hit) << i;
      EXPECT_EQ(hit->collider->Object().GetComponent<HexColumn>(), map.columns[static_cast<size_t>(i)].Get())
          << i;
    }
  }
}

TEST_F(LevelMapTest, TheLastCellsOfTheOuterRingMayBeLeftOut) {
  // Ring 1 runs 1 (+x), 2, 3 on the far side, 4 (−x), then 5 and 6 on the near side.
  HexagonMap& map = Build(MapText(R"("0g 0g", "0g 0g 0g", ". .")"));
  // The two dots stand for columns 5 and 6, the last of the ring, so the remaining indices 0 to 4
  // have no hole.
  EXPECT_EQ(map.columns.size(), 5u);
  EXPECT_EQ(map.Object().ChildCount(), 5);
}

// Columns the first shipped level's rows describe, counted from its text.
size_t ShippedLevelColumns() {
  auto text = host::Assets::ReadText("Scenes/level01.json");
  EXPECT_TRUE(text.has_value());
  records::JsonReader reader(*text, "Scenes/level01.json");
  // The expected count is taken from the parsed text, so the tests still hold when the level's
  // rows are edited.
  return ParseLevelMap(reader.Root()["map"], "Scenes/level01.json").columns.size();
}

TEST_F(LevelMapTest, TheShippedLevelBuilds) {
  host::Ref<HexagonMap> map = LoadLevelMapFile("Scenes/level01.json", scene.Get());
  ASSERT_TRUE(map);
  driver->Step();
  EXPECT_EQ(map->columns.size(), ShippedLevelColumns());
  for (const auto& column : map->columns) {
    ASSERT_TRUE(column->visual) << column->Object().Name();
    // In the shipped level water is the one ground that blocks; a new blocked kind with another
    // look would fail here.
    EXPECT_EQ(column->blocked, column->visualName == "water");
  }
}

TEST_F(LevelMapTest, BuiltAsPartOfAScene) {
  rt->AddScene({"boot", [](host::Runtime&) {}});
  // With no parent given, the map becomes a root object of the scene, which is why it is looked up
  // by type and its parent is null.
  rt->AddScene({"level01", [](host::Runtime&) { LoadLevelMapFile("Scenes/level01.json", nullptr); }});
  ASSERT_TRUE(rt->LoadScene(1));
  driver->Step();
  auto* map = rt->FindFirst<HexagonMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Object().Parent(), nullptr);
  EXPECT_EQ(map->columns.size(), ShippedLevelColumns());
  // The centre of the shipped level must reach all six columns around it, so a height change there
  // can break this. The two materials on the next line match the two parts of a shipped visual.
  EXPECT_EQ(map->columns[0]->neighbours.size(), 6u);
  EXPECT_EQ(map->columns[0]->materials.size(), 2u);
}

TEST_F(LevelMapTest, MissingLevelFiles) {
  host::LogCapture log;
  EXPECT_FALSE(LoadLevelMapFile("Scenes/no-such-level.json", scene.Get()));
  EXPECT_FALSE(LoadLevelMapFile("../CMakeLists.txt", scene.Get()));
  // Each failed load reports exactly one error and leaves nothing under the scene object.
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(scene->ChildCount(), 0);
}

TEST_F(LevelMapTest, AnUnknownVisualLeavesTheColumnBareAndSaysSo) {
  host::LogCapture log;
  // A single row is a map of zero rings, just the centre. An unknown visual is not a reading
  // error: the map is still built and the message names the column's cell.
  HexagonMap& map = Build(R"({"tileSize": 1, "kinds": {"l": {"visual": "lava"}}, "rows": ["0l"]})");
  ASSERT_EQ(map.columns.size(), 1u);
  EXPECT_FALSE(map.columns[0]->visual);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"0_0_0: no column visual \"ColumnVisuals/lava\""}));
}

TEST_F(LevelMapTest, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* what;
    std::string map;
    std::string error;
  };
  // 33 rows would be 2·16+1, one ring more than the 15 allowed. The rows hold one cell each, far
  // too few, yet the row count is what gets reported, so it is checked first.
  std::string sixteenRings;  // 33 rows
  for (int i = 0; i < 33; ++i) sixteenRings += std::string(i ? ", " : "") + R"("0g")";
  // In the messages "cell" counts from 0 within the row and "column" is the index in the ring
  // order: cell 2 of the middle row of three is column 1. A gap is reported at the first column
  // present after it, so leaving out column 4 is noticed at column 5.
  const Case cases[] = {
      {"not an object", "[]", "Scenes/test: map: an object is expected"},
      {"no tile size", R"({"kinds": {"g": {"visual": "grass"}}, "rows": ["0g"]})",
       "Scenes/test: map.tileSize: missing; the distance between adjacent column centres"},
      {"tile size 0", MapText(R"("0g")", R"("tileSize": 0)"),
       "Scenes/test: map.tileSize: 0 is out of range (0.5 to 5)"},
      {"tile size so small the columns melt into one", MapText(R"("0g")", R"("tileSize": 1e-9)"),
       "Scenes/test: map.tileSize: 1e-09 is out of range (0.5 to 5)"},
      {"tile size a text", MapText(R"("0g")", R"("tileSize": "1")"),
       "Scenes/test: map.tileSize: a number is expected"},
      {"tile size absurd", MapText(R"("0g")", R"("tileSize": 1e30)"),
       "Scenes/test: map.tileSize: 1e+30 is out of range (0.5 to 5)"},
      {"height offset absurd", MapText(R"("0g")", R"("tileSize": 1, "heightOffset": 1e30)"),
       "Scenes/test: map.heightOffset: 1e+30 is out of range (-100 to 100)"},
      {"height offset absurd below", MapText(R"("0g")", R"("tileSize": 1, "heightOffset": -101)"),
       "Scenes/test: map.heightOffset: -101 is out of range (-100 to 100)"},
      {"height offset a text", MapText(R"("0g")", R"("tileSize": 1, "heightOffset": true)"),
       "Scenes/test: map.heightOffset: a number is expected"},
      {"no kinds", R"({"tileSize": 1, "rows": ["0g"]})",
       "Scenes/test: map.kinds: an object naming at least one ground kind is expected"},
      {"kind without a visual", R"({"tileSize": 1, "kinds": {"g": {}}, "rows": ["0g"]})",
       "Scenes/test: map.kinds.g.visual: the name of a column visual is expected"},
      {"kind key with a digit", R"({"tileSize": 1, "kinds": {"2g": {"visual": "grass"}}, "rows": ["0g"]})",
       "Scenes/test: map.kinds.2g: a kind key may not be empty, hold spaces or begin with a digit, '-' or "
       "'.'"},
      {"flag not a bool",
       R"({"tileSize": 1, "kinds": {"g": {"visual": "grass", "blocked": 1}}, "rows": ["0g"]})",
       "Scenes/test: map.kinds.g.blocked: true or false is expected"},
      {"no rows", MapText(""),
       "Scenes/test: map.rows: an odd number of rows, 1 to 31, is expected (a map has at most 15 rings)"},
      {"even rows", MapText(R"("0g 0g", "0g 0g 0g")"),
       "Scenes/test: map.rows: an odd number of rows, 1 to 31, is expected (a map has at most 15 rings)"},
      {"sixteen rings", MapText(sixteenRings),
       "Scenes/test: map.rows: an odd number of rows, 1 to 31, is expected (a map has at most 15 rings)"},
      {"row not a text", MapText(R"("0g 0g", 7, "0g 0g")"),
       "Scenes/test: map.rows[1]: a text of cells is expected"},
      {"short row", MapText(R"("0g 0g", "0g 0g", "0g 0g")"),
       "Scenes/test: map.rows[1]: 3 cells are expected, 2 found"},
      {"unknown kind", MapText(R"("0g 0g", "0g 0g 0q", "0g 0g")"),
       "Scenes/test: map.rows[1]: cell 2 (column 1): \"0q\": unknown kind \"q\""},
      {"no kind", MapText(R"("0g 3", "0g 0g 0g", "0g 0g")"),
       "Scenes/test: map.rows[0]: cell 1 (column 2): \"3\": a kind is expected after the height"},
      {"no height", MapText(R"("0g 0g", "0g g 0g", "0g 0g")"),
       "Scenes/test: map.rows[1]: cell 1 (column 0): \"g\": a height (a whole number) and then a kind are "
       "expected"},
      {"huge height", MapText(R"("0g 0g", "0g 99999999999g 0g", "0g 0g")"),
       "Scenes/test: map.rows[1]: cell 1 (column 0): \"99999999999g\": the height is out of range"},
      {"height beyond the bounds", MapText(R"("0g 0g", "0g -1001g 0g", "0g 0g")"),
       "Scenes/test: map.rows[1]: cell 1 (column 0): \"-1001g\": the height is out of range (-1000 to 1000)"},
      {"gap before the end", MapText(R"("0g 0g", ". 0g 0g", "0g 0g")"),
       "Scenes/test: map.rows[2]: cell 0 (column 5): only the last cells of the outer ring may be left out, "
       "and "
       "column 4 is"},
      {"no centre", MapText(R"(". .", ". . .", ". .")"),
       "Scenes/test: map.rows: the map has no columns: its centre is left out"},
  };
  for (const auto& c : cases) {
    // Parsed outside the try, so that only errors from reading the map are compared with the
    // table.
    Json::Value json = Parse(c.map);
    try {
      ReadLevelMap(json, "Scenes/test", scene.Get());
      // Reached only when nothing was thrown; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": read without an error";
    } catch (const records::ReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.what;
    }
    // A map that fails to read must leave no half-built object behind, and this also means the
    // next case starts with an empty scene.
    EXPECT_EQ(scene->ChildCount(), 0) << c.what;
  }
}

}  // namespace
}  // namespace game
