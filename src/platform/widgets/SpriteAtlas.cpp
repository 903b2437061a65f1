/*
 * Reads the sprite list on the first border lookup and keeps it in a function-local static for
 * later ones. Sprites without a usable border get zeros, so callers need not tell a missing entry
 * from a plain one. Reload empties the cache, and the next lookup reads the file again.
 */
#include "platform/widgets/SpriteAtlas.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"

namespace widgets::SpriteAtlas {
namespace {

constexpr const char* kList = "UI/Sprites/Sprites.json";

struct Entry {
  std::vector<float> border;
  template <class V>
  void describe(V& v) {
    v("border", border);
  }
};

std::optional<std::map<std::string, Entry>>& Table() {
  static std::optional<std::map<std::string, Entry>> table;
  return table;
}

const std::map<std::string, Entry>& Loaded() {
  auto& table = Table();
  if (table) return *table;
  // Filled with an empty map before reading, so a missing or malformed list counts as loaded and
  // is not read and logged again on each lookup.
  table.emplace();
  auto text = host::Assets::ReadText(kList);
  if (!text) return *table;  // no list: every sprite is drawn stretched
  try {
    if (auto read = records::FromJson<std::map<std::string, Entry>>(*text, kList)) *table = std::move(*read);
    for (auto& [name, e] : *table)
      if (e.border.size() != 4) {
        host::Log::Error(std::string(kList) + ": " + name +
                         ".border: four numbers (left, top, right, bottom) expected");
        // Cleared so the entry acts as having no border, while the rest of the list stays usable.
        e.border.clear();
      }
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
  }
  return *table;
}

}  // namespace

// Returns a copy, which stays valid after Reload destroys the map.
std::array<float, 4> Border(const std::string& spriteName) {
  const auto& table = Loaded();
  auto it = table.find(spriteName);
  if (it == table.end() || it->second.border.size() != 4) return {0, 0, 0, 0};
  const auto& b = it->second.border;
  return {b[0], b[1], b[2], b[3]};
}

void Reload() {
  Table().reset();
}

}  // namespace widgets::SpriteAtlas
