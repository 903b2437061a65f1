/*
 * Turns numbers into text and back without throwing on bad input. Formatting settles NaN and the
 * infinities first, then has the host produce scientific text, which Restyle rearranges into fixed
 * or exponent notation; DecimalText finally marks whole values with ".0". Parsing trims the text,
 * refuses unwanted spellings and reports failure as an empty optional.
 */
#include "platform/records/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/host/FloatText.h"

namespace records {
namespace {

// Restyles scientific text "d.ddde+XX" into the general form.
std::string Restyle(std::string_view sci, int significant) {
  bool negative = !sci.empty() && sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  // The text must contain an 'e'. The callers see to that by answering NaN and infinities through
  // SpecialText first.
  size_t e = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e))
    if (ch != '.') digits += ch;
  int exponent = 0;
  // from_chars accepts a minus but no plus, so the '+' of "e+20" is stepped over.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent > -5 && exponent < significant) {
    if (exponent < 0) {
      // 1.5e-04 has digits "15" and exponent -4: three zeros go in after the point, giving
      // "0.00015".
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
      out += digits;
      // 1.5e+03 has digits "15" and needs four places, so two zeros are added: "1500".
      out.append(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    } else {
      // 1.25e+01 splits "125" after two digits: "12.5".
      out += digits.substr(0, static_cast<size_t>(exponent) + 1);
      out += '.';
      out += digits.substr(static_cast<size_t>(exponent) + 1);
    }
    if (digits == "0") out = negative ? "-0" : "0";
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "E-" : "E+";
  int magnitude = std::abs(exponent);
  // The exponent shows at least two digits, as in "1E-07".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::optional<std::string> SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

std::string WithDecimalPlace(std::string text) {
  // 'N' catches "NaN", but "Infinity" contains none of the three characters and needs its own
  // test.
  if (text.find_first_of(".EN") == std::string::npos && text.find("Infinity") == std::string::npos)
    text += ".0";
  return text;
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string GeneralText(double value, int significant) {
  if (auto special = SpecialText(value)) return *special;
  // One digit stands before the point, so 15 significant digits leave 14 after it.
  return Restyle(host::ScientificText(value, significant - 1), significant);
}

std::string GeneralText(float value) {
  if (auto special = SpecialText(value)) return *special;
  // The 15 only sets where exponent notation begins; it cuts no digits from the shortest text.
  return Restyle(host::ShortestScientificText(value), 15);
}

std::string DecimalText(double value) {
  return WithDecimalPlace(GeneralText(value));
}
std::string DecimalText(float value) {
  return WithDecimalPlace(GeneralText(value));
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12.5" stops at the point and is refused, as is a value too
  // large for 64 bits.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
  text = Trim(text);
  // Compared before a plus is removed, so "+Infinity" is refused further down by its last letter.
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.'))
    return std::nullopt;  // refuses "inf", "nan" and their spellings
  // After an optional minus a digit or point must follow, which refuses "--5".
  size_t start = text.front() == '-' ? 1 : 0;
  if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.'))
    return std::nullopt;
  return host::ParseFloatText(text);
}

}  // namespace records
