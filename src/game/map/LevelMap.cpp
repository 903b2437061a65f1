/*
 * Turns the JSON description of a hexagonal field into scene objects in two stages. Parser checks
 * the tree and fills a plain LevelMap, throwing a ReadError at the first problem; BuildLevelMap
 * then creates one child object per column with its position, scale, collider and visual. The two
 * stages meet in the column index: rows are written as text, IndexOfCell maps their cells to
 * indices, and the builder turns each index back into a ring coordinate and a position.
 * LoadLevelMapFile wraps both stages and turns a ReadError into a log entry and an empty
 * reference.
 */
#include "game/map/LevelMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "platform/host/Assets.h"
#include "platform/host/Collider.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

// Corner radius of a cell of a unit tile; the column's scale brings it to the map's tile size.
constexpr float UNIT_CELL_RADIUS = 0.57735027f;
// How far a column's collider reaches below the lowest column top.
constexpr float COLLIDER_BASE = 1;

struct Axial {
  int q, r;
};

// Column index of the cell q steps along 0 degrees and r along 60 degrees from the centre.
int IndexOfCell(int q, int r) {
  // The third term matters when q and r have the same sign: cell (1, 1) lies on ring 2, not ring
  // 1.
  int ring = std::max({std::abs(q), std::abs(r), std::abs(q + r)});
  if (ring == 0) return 0;
  // corner[k] is the unit step toward 60·k degrees, and along[k] is the step that leads from that
  // corner to the next one, so the two tables must keep the same order.
  static constexpr Axial corner[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
  static constexpr Axial along[6] = {{-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}};
  for (int side = 0; side < 6; ++side) {
    int dq = q - corner[side].q * ring, dr = r - corner[side].r * ring;
    // Divides by whichever component of the side's direction is not zero; it is 1 or -1, so the
    // division is exact.
    int step = along[side].q != 0 ? dq / along[side].q : dr / along[side].r;
    // A side owns its first corner but not its last, which is step 0 of the next side, so no cell
    // matches twice. For (1, 1) on ring 2, side 0 gives dq = -1, dr = 1 and step 1, hence index 1
    // + 6 + 0 + 1 = 8.
    if (step >= 0 && step < ring && dq == along[side].q * step && dr == along[side].r * step)
      return 1 + 3 * ring * (ring - 1) + side * ring + step;
  }
  return -1;
}

// Stream extraction skips runs of whitespace, so indentation yields no empty cells and a blank row
// yields no cells at all.
std::vector<std::string> SplitCells(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> cells;
  for (std::string cell; in >> cell;) cells.push_back(cell);
  return cells;
}

// Holds the kinds between the two reading steps. It keeps a reference to the file name, so that
// string must outlive the parser.
class Parser {
 public:
  Parser(const std::string& fileName, records::JsonReader* reader) : fileName_(fileName), reader_(reader) {}

  LevelMap Parse(const Json::Value& map) {
    if (!map.isObject()) Fail("map", "an object is expected");
    Know(map, {"tileSize", "heightOffset", "kinds", "rows"});
    LevelMap out;
    if (!map.isMember("tileSize"))
      Fail("map.tileSize", "missing; the distance between adjacent column centres");
    const double tileSize = Number(map["tileSize"], "map.tileSize");
    if (!(tileSize >= LEVEL_MAP_MIN_TILE_SIZE && tileSize <= LEVEL_MAP_MAX_TILE_SIZE))
      Fail("map.tileSize", records::OutOfRange(tileSize, LEVEL_MAP_MIN_TILE_SIZE, LEVEL_MAP_MAX_TILE_SIZE));
    out.tileSize = static_cast<float>(tileSize);
    if (map.isMember("heightOffset")) {
      const double offset = Number(map["heightOffset"], "map.heightOffset");
      if (std::abs(offset) > LEVEL_MAP_MAX_HEIGHT_OFFSET)
        Fail("map.heightOffset",
             records::OutOfRange(offset, -LEVEL_MAP_MAX_HEIGHT_OFFSET, LEVEL_MAP_MAX_HEIGHT_OFFSET));
      out.heightOffset = static_cast<float>(offset);
    }
    // Kinds come before rows because ReadCell looks up each cell's key in kinds_.
    ReadKinds(map["kinds"]);
    ReadRows(map["rows"], out);
    return out;
  }

 private:
  struct Kind {
    std::string visual;
    bool blocked = false;
    bool dropable = true;
  };
  // Remembers where a cell was written, so that a gap found later, in column order, can still be
  // reported by row and cell.
  struct Cell {
    LevelMapColumn column;
    int row = 0, cell = 0;  // where the text writes it
  };

  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw records::ReadError(fileName_, path, problem);
  }

  // Without a reader nothing is recorded; ReadLevelMap parses that way.
  void Know(const Json::Value& object, std::initializer_list<std::string_view> names) const {
    if (reader_) reader_->Know(object, names);
  }

  double Number(const Json::Value& v, const std::string& path) const {
    if (!v.isNumeric() || !std::isfinite(v.asDouble())) Fail(path, "a number is expected");
    return v.asDouble();
  }

  bool Flag(const Json::Value& kind, const char* member, bool fallback, const std::string& path) const {
    if (!kind.isMember(member)) return fallback;
    if (!kind[member].isBool()) Fail(path + "." + member, "true or false is expected");
    return kind[member].asBool();
  }

  void ReadKinds(const Json::Value& kinds) {
    if (!kinds.isObject() || kinds.empty())
      Fail("map.kinds", "an object naming at least one ground kind is expected");
    for (const std::string& key : kinds.getMemberNames()) {
      std::string path = "map.kinds." + key;
      // A cell is its height directly followed by its key, so a key "2g" after height 1 would read
      // as height 12 and kind "g"; a key with a space would be split into two cells.
      if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-' || key[0] == '.' ||
          std::any_of(key.begin(), key.end(),
                      [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
        Fail(path, "a kind key may not be empty, hold spaces or begin with a digit, '-' or '.'");
      const Json::Value& kind = kinds[key];
      if (!kind.isObject()) Fail(path, "an object is expected");
      Know(kind, {"visual", "blocked", "dropable"});
      if (!kind["visual"].isString() || kind["visual"].asString().empty())
        Fail(path + ".visual", "the name of a column visual is expected");
      kinds_[key] = {kind["visual"].asString(), Flag(kind, "blocked", false, path),
                     Flag(kind, "dropable", true, path)};
    }
  }

  void ReadRows(const Json::Value& rows, LevelMap& out) {
    const int maxRows = 2 * LEVEL_MAP_MAX_RINGS + 1;
    // An even count has no middle row to run through the centre; zero rows are even too, so an
    // empty or absent array fails here.
    if (!rows.isArray() || rows.size() % 2 == 0 || static_cast<int>(rows.size()) > maxRows)
      Fail("map.rows", fmt::format("an odd number of rows, 1 to {}, is expected (a map has at most {} rings)",
                                   maxRows, LEVEL_MAP_MAX_RINGS));
    const int rings = static_cast<int>(rows.size()) / 2;
    // Sized for the full map, 19 cells for 2 rings; an entry that stays empty is a cell left out.
    std::vector<std::optional<Cell>> cells(static_cast<size_t>(1 + 3 * rings * (rings + 1)));

    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
      std::string path = fmt::format("map.rows[{}]", j);
      const Json::Value& row = rows[j];
      if (!row.isString()) Fail(path, "a text of cells is expected");
      std::vector<std::string> tokens = SplitCells(row.asString());
      const int r = rings - j;  // rows run from the far side (+z) to the near one
      const int expected = 2 * rings + 1 - std::abs(r);
      if (static_cast<int>(tokens.size()) != expected)
        Fail(path, fmt::format("{} cells are expected, {} found", expected, tokens.size()));
      for (int i = 0; i < expected; ++i) {
        // The first q keeps q, r and q + r within the rings, so each index falls inside the
        // vector. With 2 rings, the top row (r = 2) runs q from -2 to 0 and the bottom row (r =
        // -2) from 0 to 2.
        int q = (r >= 0 ? -rings : -rings - r) + i;
        int index = IndexOfCell(q, r);
        if (tokens[static_cast<size_t>(i)] == ".") continue;
        cells[static_cast<size_t>(index)] =
            Cell{ReadCell(tokens[static_cast<size_t>(i)], path, i, index), j, i};
      }
    }

    // Columns are numbered by their place among the map's children, so a gap would shift every
    // later column off its cell.
    auto gap = std::find(cells.begin(), cells.end(), std::nullopt);
    if (gap == cells.begin()) Fail("map.rows", "the map has no columns: its centre is left out");
    // Starts at the first empty cell and fails on a filled one after it. With 19 cells, leaving
    // out 17 and 18 passes, while leaving out 17 but writing 18 fails, naming both columns.
    for (auto it = gap; it != cells.end(); ++it)
      if (*it)
        Fail(fmt::format("map.rows[{}]", (*it)->row),
             fmt::format("cell {} (column {}): only the last cells of the outer ring may be left out, and "
                         "column {} is",
                         (*it)->cell, it - cells.begin(), gap - cells.begin()));
    for (auto it = cells.begin(); it != gap; ++it) out.columns.push_back((*it)->column);
  }

  // Splits a token where the number ends: "-3g" gives height -3 and key "g". The kind's settings
  // are copied into the column, so the result does not depend on the parser.
  LevelMapColumn ReadCell(const std::string& token, const std::string& path, int cell, int index) const {
    auto fail = [&](const std::string& problem) {
      Fail(path, fmt::format("cell {} (column {}): \"{}\": {}", cell, index, token, problem));
    };
    LevelMapColumn column;
    const char* end = token.data() + token.size();
    // from_chars accepts neither a leading '+' nor a missing number, so "+1g" and "g" both end in
    // the second error below.
    auto [kindStart, error] = std::from_chars(token.data(), end, column.height);
    if (error == std::errc::result_out_of_range) fail("the height is out of range");
    if (error != std::errc{}) fail("a height (a whole number) and then a kind are expected");
    if (std::abs(column.height) > LEVEL_MAP_MAX_HEIGHT)
      fail(fmt::format("the height is out of range (-{} to {})", LEVEL_MAP_MAX_HEIGHT, LEVEL_MAP_MAX_HEIGHT));
    std::string key(kindStart, end);
    if (key.empty()) fail("a kind is expected after the height");
    auto kind = kinds_.find(key);
    if (kind == kinds_.end()) fail(fmt::format("unknown kind \"{}\"", key));
    column.visualName = kind->second.visual;
    column.blocked = kind->second.blocked;
    column.dropable = kind->second.dropable;
    return column;
  }

  const std::string& fileName_;
  records::JsonReader* reader_;
  std::map<std::string, Kind> kinds_;
};

}  // namespace

LevelMap ParseLevelMap(const Json::Value& map, const std::string& fileName, records::JsonReader* reader) {
  return Parser(fileName, reader).Parse(map);
}

host::Ref<HexagonMap> BuildLevelMap(const LevelMap& map, host::SceneObject* parent) {
  host::Runtime& runtime = host::Runtime::Current();
  host::SceneObject* object = runtime.CreateObject("HexagonMap", parent).Get();
  auto& hex = object->AddComponent<HexagonMap>();
  // Set before the loop below, since GetTilePosition scales by tileSize.
  hex.tileSize = map.tileSize;
  hex.heightOffset = map.heightOffset;

  float lowest = 0;
  for (size_t i = 0; i < map.columns.size(); ++i) {
    float top = map.heightOffset * static_cast<float>(map.columns[i].height);
    // The first top seeds the minimum; starting from 0 would be wrong for a map whose tops all lie
    // above it. Tops are compared, not heights, because a negative heightOffset reverses their
    // order.
    lowest = i == 0 ? top : std::min(lowest, top);
  }

  for (size_t i = 0; i < map.columns.size(); ++i) {
    const LevelMapColumn& data = map.columns[i];
    HexagonalTile tile = HexagonMap::GetTileByIndex(static_cast<int>(i));
    host::SceneObject* child =
        runtime.CreateObject(fmt::format("{0}_{1}_{2}", tile.range, tile.index, i), object).Get();
    auto& column = child->AddComponent<HexColumn>();
    column.height = data.height;
    column.blocked = data.blocked;
    column.dropable = data.dropable;
    column.visualName = data.visualName;

    // Laid out now: the neighbour pass on the first frame reads these positions.
    float top = map.heightOffset * static_cast<float>(data.height);
    host::Vec3 p = hex.GetTilePosition(tile);
    child->SetLocalPosition({p.x, top, p.z});
    // Height stays unscaled, so the collider's height and centre below are in the same units as
    // top.
    child->SetLocalScale({map.tileSize, 1, map.tileSize});

    auto& collider = child->AddComponent<host::HexPrismCollider>();
    collider.radius = UNIT_CELL_RADIUS;
    collider.cornerAngle = 30;
    // Each prism hangs from its column's top down to one shared base, COLLIDER_BASE below the
    // lowest top. With heightOffset 0.5 and heights 0 and 2, the tops are 0 and 1 and the prisms
    // are 1 and 2 tall, both ending at -1. The lowest column thus still has a collider with
    // thickness.
    collider.height = top - lowest + COLLIDER_BASE;
    collider.center = {0, -collider.height / 2, 0};

    column.LoadVisual(data.visualName);
  }
  return host::Ref<HexagonMap>(&hex);
}

host::Ref<HexagonMap> ReadLevelMap(const Json::Value& map, const std::string& fileName,
                                   host::SceneObject* parent) {
  // Parsing finishes, or throws, before BuildLevelMap is entered, so a bad map leaves no
  // half-built objects.
  return BuildLevelMap(ParseLevelMap(map, fileName), parent);
}

host::Ref<HexagonMap> LoadLevelMapFile(std::string_view resourcePath, host::SceneObject* parent) {
  std::string name(resourcePath);
  // The shortened name serves messages only; the text is read by the full path.
  if (name.ends_with(".json")) name.resize(name.size() - 5);
  auto text = host::Assets::ReadText(resourcePath);
  if (!text) {
    host::Log::Error(fmt::format("{}: no such level file", name));
    return {};
  }
  // Only ReadError is handled here, whether it comes from reading the text, the missing "map"
  // member or the parser; other exceptions pass to the caller.
  try {
    records::JsonReader reader(*text, name);
    const Json::Value& root = reader.Root();
    if (!root.isObject() || !root.isMember("map")) throw records::ReadError(name, "map", "missing");
    return ReadLevelMap(root["map"], name, parent);
  } catch (const records::ReadError& e) {
    host::Log::Error(e.what());
    return {};
  }
}

}  // namespace game
