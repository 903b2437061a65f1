#include "platform/host/FloatText.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

// libstdc++ announces floating-point <charconv> with this macro; libc++ 14 has only integers.
// -DSKIRMISH_FLOAT_CHARCONV=0 takes the web build's path on the desktop.
#ifdef SKIRMISH_FLOAT_CHARCONV
#elif defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define SKIRMISH_FLOAT_CHARCONV 1
#else
#define SKIRMISH_FLOAT_CHARCONV 0
#endif

namespace host {
namespace {

bool Digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether `text` is wholly a decimal as ParseFloatText takes it; `nonZero`: a mantissa digit
// other than 0 is there (what tells an underflow from a plain zero).
bool DecimalSyntax(std::string_view text, bool& nonZero) {
  size_t i = 0, n = text.size();
  nonZero = false;
  if (i < n && text[i] == '-') ++i;
  size_t mantissa = 0;
  for (; i < n && Digit(text[i]); ++i, ++mantissa) nonZero |= text[i] != '0';
  if (i < n && text[i] == '.')
    for (++i; i < n && Digit(text[i]); ++i, ++mantissa) nonZero |= text[i] != '0';
  if (mantissa == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    for (; i < n && Digit(text[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

}  // namespace

namespace portable {

std::string ScientificText(double value, int precision) {
  return fmt::format("{:.{}e}", value, precision);
}

std::string ShortestScientificText(float value) {
  // fmt's shortest form is fixed or scientific by size; only its digits and their place matter.
  const std::string text = fmt::format("{}", value);
  std::string_view s = text;
  std::string out;
  if (!s.empty() && s.front() == '-') {
    out += '-';
    s.remove_prefix(1);
  }
  const size_t e = s.find_first_of("eE");
  int exponent = e == std::string_view::npos ? 0 : std::atoi(std::string(s.substr(e + 1)).c_str());
  std::string_view mantissa = s.substr(0, e);
  const size_t point = mantissa.find('.');
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // The first digit stands for 10^(places before the point - 1).
  exponent += static_cast<int>(point == std::string_view::npos ? mantissa.size() : point) - 1;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits = "0";
    exponent = 0;
  } else {
    digits.erase(0, first);
    exponent -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
  }
  out += digits[0];
  if (digits.size() > 1) out += '.' + digits.substr(1);
  return out + fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::optional<double> ParseFloatText(std::string_view text) {
  bool nonZero = false;
  if (!DecimalSyntax(text, nonZero)) return std::nullopt;
  // strtod rounds correctly (glibc and musl alike) and reads "." in the C locale, which the game
  // never leaves; the syntax above keeps its hex and "inf" forms out.
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
  return value;
}

}  // namespace portable

#if SKIRMISH_FLOAT_CHARCONV

std::string ScientificText(double value, int precision) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  return std::string(buf, res.ptr);
}

std::string ShortestScientificText(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return std::string(buf, res.ptr);
}

std::optional<double> ParseFloatText(std::string_view text) {
  bool nonZero = false;
  if (!DecimalSyntax(text, nonZero)) return std::nullopt;
  double value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

#else

std::string ScientificText(double value, int precision) {
  return portable::ScientificText(value, precision);
}
std::string ShortestScientificText(float value) {
  return portable::ShortestScientificText(value);
}
std::optional<double> ParseFloatText(std::string_view text) {
  return portable::ParseFloatText(text);
}

#endif

}  // namespace host
