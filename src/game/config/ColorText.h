// Colours as designers write them in data texts: "#rrggbb" or "#rrggbbaa".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/Math.h"

namespace game {

inline std::optional<host::Color> ParseColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return host::Color{parts[0], parts[1], parts[2], parts[3]};
}

// The colour, or `fallback` for a text that is not one.
inline host::Color ColorOr(std::string_view text, host::Color fallback) {
  return ParseColor(text).value_or(fallback);
}

// A colour member of a data text, kept as written so a file saves back as it reads; the reader
// refuses a text that is not a colour instead of drawing it white.
struct ColorText {
  static constexpr const char* TEXT_FORM = "a colour: write #rrggbb or #rrggbbaa";

  std::string text;
  host::Color color = host::Color::White();

  ColorText() = default;
  ColorText(const char* written) : text(written), color(ColorOr(written, host::Color::White())) {}

  bool ReadText(const std::string& written) {
    auto parsed = ParseColor(written);
    if (!parsed) return false;
    text = written;
    color = *parsed;
    return true;
  }
  std::string Text() const { return text; }
  bool operator==(const ColorText& other) const { return text == other.text; }
};

}  // namespace game
