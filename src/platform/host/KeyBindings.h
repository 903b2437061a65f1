// The player's own keys. The front end's key table says which physical keys make each key of
// the game by default; the player may give an action one key of their own instead, by the
// name the front end gives the physical key ("G", "Right Shift"). Then that key makes the
// action and the action's default keys no longer do; gamepad buttons stay as they are.
//
// Kept in the preference store as "Start=G;Recall=R", one action=key pair each; a text that
// does not read is ignored whole (with a line in the log), and the defaults play.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Keys.h"

namespace host {

bool Rebindable(Key key);
// The action's name in the stored text ("Start"); "" for keys the player cannot rebind.
std::string_view ActionName(Key key);

class KeyBindings {
 public:
  static constexpr const char* PREF_KEY = "keys";

  // What the front end's table says, for showing: the default keys and the gamepad button.
  struct Shown {
    std::vector<std::string> keys;  // "Tab", "Shift+Tab"
    std::string button;             // "A"; "" for none
  };
  void SetDefaults(Key action, Shown shown) { defaults_[Index(action)] = std::move(shown); }
  const Shown& Defaults(Key action) const { return defaults_[Index(action)]; }

  // The player's key for the action, "" for its defaults.
  const std::string& Custom(Key action) const { return custom_[Index(action)]; }
  // The keys that make the action now, for showing: the player's one or the defaults.
  std::vector<std::string> KeysOf(Key action) const;
  // The action that `name` makes now other than `except`, if any: a player's key, or a default key
  // of an action that has none of the player's.
  std::optional<Key> ActionOf(std::string_view name, std::optional<Key> except = std::nullopt) const;

  // Gives `action` the key `name`. False, changing nothing, when the action cannot be rebound or
  // the key already makes another action.
  bool Bind(Key action, std::string_view name);
  void ResetAll() { custom_ = {}; }

  // A physical key pressed: the game's key it makes now, given the one the table makes by default.
  std::optional<Key> Resolve(std::string_view name, std::optional<Key> byDefault) const;

  // The stored text, and back. Parse leaves the bindings as they were and says why when the text
  // does not read; an empty text is the defaults.
  std::string Text() const;
  bool Parse(std::string_view text, std::string& why);

  // While set, the next key pressed reaches the game by its name alone (the keys popup is
  // waiting for one); no key of the game is made.
  bool capturing = false;

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }

  std::array<std::string, static_cast<size_t>(Key::Count)> custom_{};
  std::array<Shown, static_cast<size_t>(Key::Count)> defaults_{};
};

}  // namespace host
