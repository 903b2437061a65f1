// Number texts of the saved form and of configuration strings, in the invariant culture:
// "." as decimal point, no group separators, exponents as "E+20".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

// The general form with at most `significant` digits: fixed notation for exponents -4..14,
// otherwise "1.5E+20" / "1E-07". Trailing zeros are dropped. NaN and infinities give "NaN",
// "Infinity", "-Infinity".
std::string GeneralText(double value, int significant = 15);

// The shortest text that reads back as the same float, in the same general form.
std::string GeneralText(float value);

// A decimal as the saved form writes it: the general form, with ".0" appended when it shows
// neither a decimal point nor an exponent (0 -> "0.0", 1500 -> "1500.0").
std::string DecimalText(double value);
std::string DecimalText(float value);

// A whole number from text: optional spaces around, optional sign, decimal digits only.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// A number from text: optional spaces around, sign, digits with optional point and exponent,
// or "Infinity", "-Infinity", "NaN" as the writer spells them.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace records
