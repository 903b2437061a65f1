// Popup arguments: a list of loosely typed values; each popup class reads the positions it
// defines (the end popup: position 0, true for a win).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/Math.h"

namespace game {

struct PopupArg {
  std::variant<std::monostate, bool, std::int64_t, double, std::string, host::Color, std::vector<PopupArg>>
      value;

  PopupArg() = default;
  PopupArg(bool b) : value(b) {}
  PopupArg(int i) : value(static_cast<std::int64_t>(i)) {}
  PopupArg(std::int64_t i) : value(i) {}
  PopupArg(double d) : value(d) {}
  PopupArg(const char* s) : value(std::string(s)) {}
  PopupArg(std::string s) : value(std::move(s)) {}
  PopupArg(host::Color c) : value(c) {}
  PopupArg(std::vector<PopupArg> list) : value(std::move(list)) {}

  template <class T>
  const T* As() const {
    return std::get_if<T>(&value);
  }
};

using PopupArgs = std::vector<PopupArg>;

// The value at `index` as a T, or `fallback` when there is none of that type there.
template <class T>
T ArgOr(const PopupArgs& args, size_t index, T fallback) {
  if (index >= args.size()) return fallback;
  if (const T* v = args[index].As<T>()) return *v;
  return fallback;
}

}  // namespace game
