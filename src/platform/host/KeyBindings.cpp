/*
 * Keeps which named physical key triggers which action, and turns the player's changes to and from
 * text. Each action has one custom name, and an empty one means that its default keys apply; Bind,
 * Resolve, Text and Parse all rest on that convention. Bind changes one action, Parse replaces the
 * whole set, and Resolve reads the result when a key arrives.
 */
#include "platform/host/KeyBindings.h"

#include <algorithm>

namespace host {
namespace {

struct Named {
  Key key;
  std::string_view name;
};

constexpr Named kNames[] = {
    {Key::Escape, "Back"},   {Key::Next, "Next"},   {Key::Previous, "Previous"}, {Key::Up, "Up"},
    {Key::Down, "Down"},     {Key::Left, "Left"},   {Key::Right, "Right"},       {Key::Activate, "Press"},
    {Key::Recall, "Recall"}, {Key::Start, "Start"}, {Key::Slower, "Slower"},     {Key::Faster, "Faster"},
};

// Key names are short printable text; anything else in a stored text is not one.
constexpr size_t kMaxName = 32;

bool PlainName(std::string_view name) {
  // The limit counts bytes. Refusing control characters keeps out the newline that separates lines
  // in Text, and the cast lets UTF-8 bytes through where char is signed.
  return !name.empty() && name.size() <= kMaxName &&
         std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

std::optional<Key> ActionNamed(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.key;
  return std::nullopt;
}

}  // namespace

bool Rebindable(Key key) {
  return std::find(std::begin(kRebindable), std::end(kRebindable), key) != std::end(kRebindable);
}

std::string_view ActionName(Key key) {
  for (const Named& n : kNames)
    if (n.key == key) return n.name;
  return "";
}

std::vector<std::string> KeyBindings::KeysOf(Key action) const {
  if (!Custom(action).empty()) return {Custom(action)};
  return Defaults(action).keys;
}

// A custom name hides the action's defaults here, so those keys are free for other actions.
// `except` lets Bind ignore the action being changed.
std::optional<Key> KeyBindings::ActionOf(std::string_view name, std::optional<Key> except) const {
  for (size_t i = 0; i < custom_.size(); ++i) {
    const Key k = static_cast<Key>(i);
    if (except == k) continue;
    if (custom_[i] == name) return k;
    if (custom_[i].empty()) {
      const std::vector<std::string>& keys = defaults_[i].keys;
      if (std::find(keys.begin(), keys.end(), name) != keys.end()) return k;
    }
  }
  return std::nullopt;
}

bool KeyBindings::Bind(Key action, std::string_view name) {
  // PlainName must come before ActionOf: an empty name would equal the empty entry of an action
  // still on its defaults.
  if (!Rebindable(action) || !PlainName(name) || ActionOf(name, action)) return false;
  // One of its own keys again: the defaults, so its other default keys (Shift+Tab's Tab) stay apart.
  const std::vector<std::string>& own = Defaults(action).keys;
  const bool isDefault = std::find(own.begin(), own.end(), name) != own.end();
  custom_[Index(action)] = isDefault ? std::string() : std::string(name);
  return true;
}

std::optional<Key> KeyBindings::Resolve(std::string_view name, std::optional<Key> byDefault) const {
  // Custom names go first, so a key the player assigned wins over the action it has by default.
  if (!name.empty())
    for (size_t i = 0; i < custom_.size(); ++i)
      if (custom_[i] == name) return static_cast<Key>(i);
  // A default key goes dead once its action has a custom one.
  if (byDefault && !Custom(*byDefault).empty()) return std::nullopt;
  return byDefault;
}

std::string KeyBindings::Text() const {
  std::string text;
  for (Key k : kRebindable) {
    if (Custom(k).empty()) continue;
    if (!text.empty()) text += '\n';
    text += std::string(ActionName(k)) + "=" + Custom(k);
  }
  return text;
}

bool KeyBindings::Parse(std::string_view text, std::string& why) {
  std::array<std::string, static_cast<size_t>(Key::Count)> read{};
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline, and remove_prefix must not go past the end: for "Up=W",
    // end is 4 and 4 is removed, not 5.
    text.remove_prefix(std::min(end + 1, text.size()));
    // The key's name may itself be "=": the action's name ends at the first one.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      why = "\"" + std::string(line) + "\" is not action=key";
      return false;
    }
    const std::string_view action = line.substr(0, eq), name = line.substr(eq + 1);
    const std::optional<Key> key = ActionNamed(action);
    if (!key) {
      why = "no action is called \"" + std::string(action) + "\"";
      return false;
    }
    if (!PlainName(name)) {
      why = std::string(action) + " has no key name";
      return false;
    }
    if (!read[Index(*key)].empty()) {
      why = std::string(action) + " is given twice";
      return false;
    }
    // Unset entries are empty and cannot match, since PlainName has already refused an empty name.
    if (std::find(read.begin(), read.end(), name) != read.end()) {
      why = "\"" + std::string(name) + "\" is given to two actions";
      return false;
    }
    read[Index(*key)] = std::string(name);
  }
  // Reached only when every line passed, so a failed parse leaves the old bindings in place.
  // Actions the text doesn't mention return to their defaults.
  custom_ = std::move(read);
  return true;
}

}  // namespace host
