// The localisation table looked up by key. The widget toolkit installs the real table; until
// then (and in headless tests) every lookup returns its key.
#pragma once

#include <string>
#include <string_view>

namespace widgets {

class Localization {
 public:
  virtual ~Localization() = default;

  // The text for `key`; the key itself when the table has none (warned about when asked).
  virtual std::string Get(std::string_view key, bool warnIfMissing) const = 0;

  // The table in use. Never null.
  static const Localization& Current() { return *Slot(); }
  // Installs `table` (kept by the caller, must outlive its use); null restores the key table.
  static void Install(const Localization* table) {
    Slot() = table ? table : &KeysOnly();
    ++GenerationSlot();
  }
  // Moves with every Install: code that sets looked-up texts itself sets them again when it does
  // (labels with a key look theirs up as they are drawn).
  static int Generation() { return GenerationSlot(); }

 private:
  struct KeyTable;
  static const Localization& KeysOnly();
  static const Localization*& Slot() {
    static const Localization* current = &KeysOnly();
    return current;
  }
  static int& GenerationSlot() {
    static int generation = 0;
    return generation;
  }
};

struct Localization::KeyTable final : Localization {
  std::string Get(std::string_view key, bool) const override { return std::string(key); }
};

inline const Localization& Localization::KeysOnly() {
  static const KeyTable table;
  return table;
}

}  // namespace widgets
