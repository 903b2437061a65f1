// Floating-point digits for the number texts: std::to_chars and std::from_chars where the
// standard library has them for floating point, fmt and strtod where it does not (the libc++ of
// the web build). Both give the same texts and the same values, which the tests hold them to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// "d.ddd…e±XX" with `precision` digits after the point, correctly rounded; at least two
// exponent digits, as printf's %e writes them.
std::string ScientificText(double value, int precision);

// The shortest "d.ddd…e±XX" that reads back as the same float (trailing zeros dropped: "1e-01").
std::string ShortestScientificText(float value);

// The nearest double to the whole of `text`, a decimal [-]digits[.digits][(e|E)[±]digits]
// ("1." and ".5" too). None for anything else (no spaces, "+", hex, "inf" or "nan"), and for a
// value past a double's range or so small that it would read as zero.
std::optional<double> ParseFloatText(std::string_view text);

// The same through fmt and strtod alone, whatever the standard library has.
namespace portable {
std::string ScientificText(double value, int precision);
std::string ShortestScientificText(float value);
std::optional<double> ParseFloatText(std::string_view text);
}  // namespace portable

}  // namespace host
