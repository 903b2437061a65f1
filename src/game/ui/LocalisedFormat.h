// A localised text used as a format: "{0} coins left" with its {0}, {1}, ... filled in.
#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/widgets/Localization.h"

namespace game {

// The text of `key` in the current language with `args` in its places; a translation whose
// format is broken still shows, as written.
template <class... Args>
std::string LocalisedFormat(std::string_view key, const Args&... args) {
  std::string format = widgets::Localization::Current().Get(key, true);
  try {
    return fmt::format(fmt::runtime(format), args...);
  } catch (const std::exception&) {
    return format;
  }
}

}  // namespace game
