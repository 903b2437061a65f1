/*
 * Turns a level file's text into an EditLevel and back, and derives from it the LevelMap the game
 * builds. Reading runs the game's parser first, then walks the raw JSON and text again for the
 * kind keys, the cells as typed and the comments. The writer lays the text out by hand and omits
 * kind flags at the defaults the reader fills in. Column order is the shared thread: index i means
 * the same cell in each form.
 */
#include "tools/editor/EditLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "game/map/MapCells.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"

namespace game::editor {
namespace {

// Where the text's object begins: past the leading blank lines and comments.
size_t HeaderEnd(const std::string& text) {
  // Each pass consumes one blank, one line comment up to its newline, or one block comment. A
  // comment that never ends leaves no object to find, so the whole text counts as header.
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) return text.size();
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i);
      if (i == std::string::npos) return text.size();
      i += 2;
    } else {
      break;
    }
  }
  // The header keeps whole lines: the object's own line starts after it.
  size_t lineStart = text.rfind('\n', i == 0 ? 0 : i - 1);
  // For "// A\n{" the scan stops at 5, the newline before it is at 4, and 5 is returned, so the
  // header keeps the comment with its newline.
  return i == 0 || lineStart == std::string::npos ? 0 : lineStart + 1;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The comment lines just above "kinds" (the designers' key of the kind letters).
std::string KindsComment(const std::string& text, size_t from) {
  // Starting at the header's end keeps the same quoted word in a header comment from being taken
  // for the member.
  size_t at = text.find("\"kinds\"", from);
  if (at == std::string::npos) return "";
  size_t lineStart = text.rfind('\n', at);
  if (lineStart == std::string::npos) return "";
  std::vector<std::string> lines;
  // Walks upward, lineStart being the newline that ends the line under test. The first line that
  // is not a // comment stops it, so a blank line cuts off the comments above.
  while (lineStart > 0) {
    size_t prev = text.rfind('\n', lineStart - 1);
    size_t begin = prev == std::string::npos ? 0 : prev + 1;
    std::string line = Trim(text.substr(begin, lineStart - begin));
    if (!line.starts_with("//")) break;
    lines.push_back(line);
    if (prev == std::string::npos) break;
    lineStart = prev;
  }
  std::string out;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) out += *it + "\n";
  return out;
}

// Formatting as a float gives the shortest text that reads back to the same float: 0.4f becomes
// 0.4, where widening to double first would give 0.4000000059604645.
std::string Number(float v) {
  return fmt::format("{}", v);
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string CompactJson(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

}  // namespace

// Covers each member of EditLevel, comments included, with exact float comparison. The has_value
// checks come first so that neither optional is dereferenced unless both are set. A new member
// must be added here too, because EditorController uses this to decide whether its field is
// current.
bool EditLevel::operator==(const EditLevel& o) const {
  return tileSize == o.tileSize && heightOffset == o.heightOffset && kinds == o.kinds &&
         columns == o.columns && enemies == o.enemies && columnColors == o.columnColors &&
         camera.has_value() == o.camera.has_value() &&
         (!camera || (camera->pitch == o.camera->pitch && camera->yaw == o.camera->yaw &&
                      camera->size == o.camera->size && camera->target.x == o.camera->target.x &&
                      camera->target.y == o.camera->target.y)) &&
         cameraTouch == o.cameraTouch && entry.money == o.entry.money && entry.units == o.entry.units &&
         entry.par.has_value() == o.entry.par.has_value() &&
         (!entry.par || (entry.par->army == o.entry.par->army && entry.par->health == o.entry.par->health)) &&
         header == o.header && kindsComment == o.kindsComment;
}

// The pointer leads into `kinds`, so it must not be kept across a change to that list. An unknown
// key gives null.
const GroundKind* EditLevel::Kind(const std::string& key) const {
  auto it = std::find_if(kinds.begin(), kinds.end(), [&](const GroundKind& k) { return k.key == key; });
  return it == kinds.end() ? nullptr : &*it;
}

int EditLevel::Rings() const {
  return RingsOfColumns(static_cast<int>(columns.size()));
}

int EditLevel::EnemyAt(int column) const {
  for (size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].column == column) return static_cast<int>(i);
  return -1;
}

EditLevel ReadEditLevel(const std::string& text, const std::string& name, const LevelConfig& entry) {
  records::JsonReader reader(text, name);
  const Json::Value& root = reader.Root();
  if (!root.isObject() || !root.isMember("map")) throw records::ReadError(name, "map", "missing");
  // The game's own reader judges the map; what it accepts, the editor opens.
  LevelFile file;
  file.map = ParseLevelMap(root["map"], name, &reader);
  ReadLevelSections(reader, file);
  const LevelMap& map = file.map;

  EditLevel level;
  level.entry = entry;
  const size_t headerEnd = HeaderEnd(text);
  level.header = text.substr(0, headerEnd);
  level.kindsComment = KindsComment(text, headerEnd);
  level.tileSize = map.tileSize;
  level.heightOffset = map.heightOffset;
  // The parsed map has its kinds resolved per column, so the keys come from the raw JSON. jsoncpp
  // returns member names sorted, which is the order `kinds` keeps.
  const Json::Value& kinds = root["map"]["kinds"];
  for (const std::string& key : kinds.getMemberNames()) {
    const Json::Value& k = kinds[key];
    level.kinds.push_back(
        {key, k["visual"].asString(), k.get("blocked", false).asBool(), k.get("dropable", true).asBool()});
  }
  level.columns.resize(map.columns.size());
  const Json::Value& rows = root["map"]["rows"];
  // A hexagon of n rings has 2n + 1 rows, so integer division recovers n: 5 rows give 2.
  const int rings = static_cast<int>(rows.size()) / 2;
  for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
    std::istringstream in(rows[j].asString());
    std::vector<AxialCell> cells = RowCells(rings, j);
    size_t i = 0;
    // Tokens and cells advance together. A "." uses up its cell as well, so the cells after a hole
    // keep their places.
    for (std::string token; in >> token && i < cells.size(); ++i) {
      const int index = IndexOfCell(cells[i]);
      if (token == "." || index < 0 || index >= static_cast<int>(level.columns.size())) continue;
      EditColumn& c = level.columns[static_cast<size_t>(index)];
      const char* end = token.data() + token.size();
      // from_chars stops where the number ends and the rest is the kind: "-1g" gives height -1 and
      // kind g.
      const char* kindStart = std::from_chars(token.data(), end, c.height).ptr;
      c.kind.assign(kindStart, end);
    }
  }
  for (const EnemyPlacement& e : file.enemies) level.enemies.push_back({e.unit, e.column});
  if (root.isMember("controller")) {
    // Set even for an empty color list, so a "controller" member that was in the file is written
    // again.
    level.columnColors.emplace();
    for (const ColorText& c : file.controller.columnColors) level.columnColors->push_back(c.text);
  }
  if (root.isMember("camera")) {
    level.camera = file.camera;
    if (root["camera"].isMember("touch")) level.cameraTouch = root["camera"]["touch"];
  }
  return level;
}

EditLevel NewEditLevel(int rings, const LevelConfig& entry) {
  EditLevel level;
  level.entry = entry;
  level.header = "// A new level\n";
  level.kindsComment = "// g/s: grass, stone where you may place units; G/S: the same elsewhere; w: water\n";
  level.kinds = {{"G", "grass", false, false},
                 {"S", "stone", false, false},
                 {"g", "grass", false, true},
                 {"s", "stone", false, true},
                 {"w", "water", true, false}};
  const int columns = ColumnsOfRings(rings);
  // The two rows nearest the player (one on a one-ring map) are theirs to place on.
  const int nearest = rings <= 1 ? -1 : -(rings - 1);
  for (int i = 0; i < columns; ++i) level.columns.push_back({0, CellOfIndex(i).r <= nearest ? "g" : "G"});
  const std::string enemy = entry.units.empty() ? "Swordsman" : entry.units.front();
  level.enemies.push_back({enemy, IndexOfCell({0, rings})});
  return level;
}

std::string WriteLevelText(const EditLevel& level) {
  std::string out = level.header;
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += "{\n  \"map\": {\n";
  out += fmt::format("    \"tileSize\": {},\n    \"heightOffset\": {},\n", Number(level.tileSize),
                     Number(level.heightOffset));
  // The reader trims the indentation that is added here, so repeated saves do not push the comment
  // to the right.
  std::istringstream comment(level.kindsComment);
  for (std::string line; std::getline(comment, line);) out += "    " + line + "\n";
  out += "    \"kinds\": {\n";
  // A sorted copy makes the text independent of the order the level holds its kinds in.
  std::vector<GroundKind> kinds = level.kinds;
  std::sort(kinds.begin(), kinds.end(),
            [](const GroundKind& a, const GroundKind& b) { return a.key < b.key; });
  for (size_t i = 0; i < kinds.size(); ++i) {
    const GroundKind& k = kinds[i];
    out += fmt::format("      {}: {{\"visual\": {}", Quoted(k.key), Quoted(k.visual));
    if (k.blocked) out += ", \"blocked\": true";
    if (!k.dropable) out += ", \"dropable\": false";
    out += i + 1 < kinds.size() ? "},\n" : "}\n";
  }
  out += "    },\n    \"rows\": [\n";

  const int rings = level.Rings();
  std::vector<std::string> texts(level.columns.size());
  // Starts at 1, the size of the "." for a cell past the last column, so the padding below cannot
  // go negative.
  size_t width = 1;
  for (size_t i = 0; i < level.columns.size(); ++i) {
    texts[i] = fmt::format("{}{}", level.columns[i].height, level.columns[i].kind);
    width = std::max(width, texts[i].size());
  }
  // Half a cell per ring of indentation keeps the hexagon's shape for the eye.
  const size_t shift = (width + 2) / 2;
  for (int j = 0; j <= 2 * rings; ++j) {
    std::vector<AxialCell> cells = RowCells(rings, j);
    std::string row(shift * static_cast<size_t>(std::abs(rings - j)), ' ');
    for (size_t i = 0; i < cells.size(); ++i) {
      const int index = IndexOfCell(cells[i]);
      std::string cell = index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)] : ".";
      if (i > 0) row += ' ';
      row += std::string(width - cell.size(), ' ') + cell;
    }
    out += fmt::format("      \"{}\"{}\n", row, j < 2 * rings ? "," : "");
  }
  out += "    ]\n  },\n  \"enemies\": [";
  for (size_t i = 0; i < level.enemies.size(); ++i)
    out += fmt::format("{}\n    {{\"unit\": {}, \"column\": {}}}", i ? "," : "",
                       Quoted(level.enemies[i].unit), level.enemies[i].column);
  out += level.enemies.empty() ? "]" : "\n  ]";
  if (level.columnColors) {
    std::string colors;
    for (const std::string& c : *level.columnColors) colors += (colors.empty() ? "" : ", ") + Quoted(c);
    out += fmt::format(",\n  \"controller\": {{\"columnColors\": [{}]}}", colors);
  }
  if (level.camera) {
    const CameraValues& c = *level.camera;
    out += fmt::format(
        ",\n  \"camera\": {{\"pitch\": {}, \"yaw\": {}, \"size\": {}, \"target\": {{\"x\": {}, \"y\": {}}}",
        Number(c.pitch), Number(c.yaw), Number(c.size), Number(c.target.x), Number(c.target.y));
    if (!level.cameraTouch.isNull()) out += ", \"touch\": " + CompactJson(level.cameraTouch);
    out += "}";
  }
  return out + "\n}\n";
}

std::string WriteLevelEntry(const LevelConfig& entry) {
  std::string units;
  for (const std::string& u : entry.units) units += (units.empty() ? "" : ", ") + Quoted(u);
  std::string par;
  if (entry.par)
    par = fmt::format(", \"par\": {{ \"army\": {}, \"health\": {:.{}f} }}", Quoted(entry.par->army),
                      entry.par->health, LevelPar::DIGITS);
  return fmt::format("{{ \"money\": {}, \"units\": [{}]{} }}", entry.money, units, par);
}

LevelMap ToLevelMap(const EditLevel& level) {
  LevelMap map;
  map.tileSize = level.tileSize;
  map.heightOffset = level.heightOffset;
  for (const EditColumn& c : level.columns) {
    LevelMapColumn column;
    column.height = c.height;
    // A key that matches no kind leaves LevelMapColumn's own defaults. The column is added all the
    // same, so the indices still match the level's.
    if (const GroundKind* k = level.Kind(c.kind)) {
      column.visualName = k->visual;
      column.blocked = k->blocked;
      column.dropable = k->dropable;
    }
    map.columns.push_back(column);
  }
  return map;
}

}  // namespace game::editor
