/*
 * Turns the page's query into a request for the level editor, or into none when the query has no
 * edit item. A value that does not read still gives a page, with `error` set and a default left in
 * the number, so `error` has to be looked at before the numbers.
 */
#include "app/web/EditorPage.h"

#include <fmt/core.h>

#include <charconv>

#include "game/map/LevelMap.h"
#include "tools/editor/EditorController.h"

namespace app {
namespace {

constexpr int kNewLevelRings = 4;

// The value of `name` in a query ("?a=1&edit=3"); none when absent, "" when it has no value.
std::optional<std::string> QueryValue(const std::string& query, const std::string& name) {
  size_t at = !query.empty() && query.front() == '?' ? 1 : 0;
  // Runs once more when `at` equals the size, as for "" or after a closing "&": that item is
  // empty, and `end + 1` then ends the loop.
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(at, end - at);
    const size_t equals = item.find('=');
    // Without "=" the whole item is the name, so "?edit" answers "". The first match wins, and
    // nothing is percent-decoded.
    if (item.substr(0, equals) == name) return equals == std::string::npos ? "" : item.substr(equals + 1);
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<int> WholeNumber(const std::string& text, int from, int to) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int sets `error`, and "3x" stops short of the end; both are refused.
  if (error != std::errc() || end != text.data() + text.size() || value < from || value > to)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<EditorPage> EditorAsked(const std::string& query) {
  const std::optional<std::string> edit = QueryValue(query, "edit");
  if (!edit) return std::nullopt;
  EditorPage page;
  if (*edit == "new") {
    page.level = 0;
    page.rings = kNewLevelRings;
    if (auto rings = QueryValue(query, "rings")) {
      auto n = WholeNumber(*rings, 1, game::LEVEL_MAP_MAX_RINGS);
      if (!n) page.error = fmt::format("rings: a whole number from 1 to {}", game::LEVEL_MAP_MAX_RINGS);
      page.rings = n.value_or(kNewLevelRings);
    }
  } else if (!edit->empty()) {
    auto n = WholeNumber(*edit, 1, game::editor::EditorController::MAX_LEVELS);
    if (!n)
      page.error = fmt::format("edit: a level number from 1 to {}, or new",
                               game::editor::EditorController::MAX_LEVELS);
    page.level = n.value_or(1);
  }
  return page;
}

}  // namespace app
