/*
 * Looks up a sprite's nine-slice border in a table kept between calls. The first Border call reads
 * the list through Loaded, which parses it with ReadList and logs what is wrong; later calls only
 * search the table, until Reload drops it and the next lookup reads again.
 */
#include "platform/widgets/SpriteAtlas.h"

#include <optional>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"

namespace widgets::SpriteAtlas {
namespace {

struct Entry {
  std::vector<float> border;
  template <class V>
  void describe(V& v) {
    v("border", border);
  }
};

std::optional<std::map<std::string, Borders>>& Table() {
  static std::optional<std::map<std::string, Borders>> table;
  return table;
}

const std::map<std::string, Borders>& Loaded() {
  auto& table = Table();
  if (table) return *table;
  // Set before the read, so a missing or malformed list stays as an empty table and is not read
  // and logged again on each lookup.
  table.emplace();
  auto text = host::Assets::ReadText(LIST_FILE);
  if (!text) return *table;  // no list: every sprite is drawn stretched
  try {
    std::vector<std::string> problems;
    *table = ReadList(*text, problems);
    for (const std::string& p : problems) host::Log::Error(p);
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
  }
  return *table;
}

}  // namespace

std::map<std::string, Borders> ReadList(std::string_view text, std::vector<std::string>& problems) {
  std::map<std::string, Borders> out;
  auto read = records::FromJson<std::map<std::string, Entry>>(text, LIST_FILE);
  if (!read) return out;
  for (auto& [name, e] : *read) {
    if (e.border.size() != 4) {
      problems.push_back(std::string(LIST_FILE) + ": " + name +
                         ".border: four numbers (left, top, right, bottom) expected");
      continue;
    }
    out[name] = {e.border[0], e.border[1], e.border[2], e.border[3]};
  }
  return out;
}

Borders Border(const std::string& spriteName) {
  const auto& table = Loaded();
  auto it = table.find(spriteName);
  return it == table.end() ? Borders{0, 0, 0, 0} : it->second;
}

// Ends the reference Loaded handed out; Border returns a copy, so borders already fetched stay
// valid.
void Reload() {
  Table().reset();
}

}  // namespace widgets::SpriteAtlas
