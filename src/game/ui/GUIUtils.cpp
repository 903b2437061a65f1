/*
 * Builds display strings for money, times and names without keeping any state. Amounts are cut to
 * their leading digits, scaled and passed to a decimal formatter that works on text, which keeps
 * binary fractions from upsetting the rounding. Names are looked up in the current language, most
 * of them under a key made from a fixed prefix and the argument.
 */
#include "game/ui/GUIUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/host/FloatText.h"
#include "platform/widgets/Localization.h"

namespace game {
namespace {

// "#,0" in the invariant culture: groups of three digits separated by commas.
std::string Grouped(std::int64_t num) {
  std::string digits = std::to_string(num);
  size_t start = digits[0] == '-' ? 1 : 0;
  // The sign is left out of the grouping: "-1500" gets its comma at position 2 and becomes
  // "-1,500", while "-150" stays as it is.
  for (size_t i = digits.size(); i > start + 3; i -= 3) digits.insert(i - 3, 1, ',');
  return digits;
}

// "0.##": at most two decimals, rounded half away from zero on the value's 15 significant
// digits (so 1.005 shows as 1.01), trailing zeros and a trailing point dropped.
std::string UpToTwoDecimals(double value) {
  const std::string text = host::ScientificText(std::fabs(value), 14);
  std::string_view sci(text);
  size_t e = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e))
    if (ch != '.') digits += ch;
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

  // digits d0 d1 ... stand for d0.d1d2... × 10^exponent; keep those down to the 10^-2 place.
  int keep = exponent + 3;
  std::string kept;
  if (keep <= 0) {
    // Here the first digit lies at or below the third decimal place. 0.005 has keep = 0 and rounds
    // up to one hundredth; 0.004 and anything smaller give 0.
    kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
  } else {
    kept = digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), digits.size()));
    // Large values may need more digits than the text holds, so zeros fill the remaining places.
    kept.append(static_cast<size_t>(keep) - kept.size(), '0');
    if (static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5') {
      // The carry runs left through the nines: 999.999 keeps "99999", which turns into "00000" and
      // then, with a 1 in front, "100000", shown as 1000.
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
      if (i < 0)
        kept.insert(0, 1, '1');
      else
        ++kept[static_cast<size_t>(i)];
    }
  }
  // `kept` is the value in hundredths.
  while (kept.size() < 3) kept.insert(0, 1, '0');
  std::string whole = kept.substr(0, kept.size() - 2);
  std::string fraction = kept.substr(kept.size() - 2);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  std::string out = whole + (fraction.empty() ? "" : "." + fraction);
  // A small negative value that rounds to zero gets no sign.
  if (value < 0 && out != "0") out.insert(0, 1, '-');
  return out;
}

std::string TwoDigits(std::int64_t n) {
  // The sign stands outside the padding, so -5 gives "-05".
  return n < 0 ? fmt::format("-{:02}", -n) : fmt::format("{:02}", n);
}

std::string Localized(std::string_view key) {
  return widgets::Localization::Current().Get(key, true);
}

}  // namespace

std::string GUIUtils::FormatMoney(std::int64_t num) {
  // Every negative amount leaves here too, so the logarithm below only sees 1000 or more.
  if (num < 1000) return Grouped(num);
  float l = std::log10(static_cast<float>(num)) - 3.0f;
  // k is the number of digits beyond the first four. For 1234567 it is 3, so d = 1000, m = 1234000
  // and the text is "1.23M".
  auto k = static_cast<int>(std::max(l, 0.0f));
  auto d = static_cast<std::int64_t>(std::pow(10.0f, static_cast<float>(k)));
  std::int64_t m = num - num % d;
  if (m >= 1'000'000'000) return UpToTwoDecimals(static_cast<double>(m) / 1'000'000'000) + "B";
  if (m >= 1'000'000) return UpToTwoDecimals(static_cast<double>(m) / 1'000'000) + "M";
  if (m >= 1000) return UpToTwoDecimals(static_cast<double>(m) / 1000) + "K";
  return Grouped(m);
}

std::string GUIUtils::FormatTimeSpan(TimeSpan t) {
  // Part seconds are cut off toward zero. A span of 90000 seconds, or 25 hours, shows as
  // "01:00:00".
  std::int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(t).count();
  return TwoDigits(totalSeconds / 3600 % 24) + ":" + TwoDigits(totalSeconds / 60 % 60) + ":" +
         TwoDigits(totalSeconds % 60);
}

std::string GUIUtils::FormatDuration(double seconds) {
  // Cut, not rounded: 119 seconds give "1m" and 59.9 give "59s".
  double whole = std::trunc(seconds >= 60 ? seconds / 60 : seconds);
  if (whole == 0) whole = 0;  // no "-0s" for -0.5 seconds
  return fmt::format("{:.0f}{}", whole, seconds >= 60 ? "m" : "s");
}

std::string GUIUtils::GetBuildingDisplayName(std::string_view building) {
  return Localized(building);
}
std::string GUIUtils::GetUnitDisplayName(std::string_view unit) {
  return Localized(unit);
}
std::string GUIUtils::GetBuildingUpgradeItem(std::string_view item) {
  return Localized(fmt::format("building_upgrade_item_name_{}", item));
}
std::string GUIUtils::GetBuildingUpgradeItemDesc(std::string_view item) {
  return Localized(fmt::format("building_upgrade_item_desc_{}", item));
}
std::string GUIUtils::GetFactoryDisplayName(std::string_view factoryName) {
  return Localized(fmt::format("factory_name_{}", factoryName));
}
std::string GUIUtils::GetLocationDisplayName(std::string_view location) {
  return Localized(fmt::format("location_name_{}", location));
}
std::string GUIUtils::GetWorkshopDisplayName(std::string_view name) {
  return Localized(fmt::format("workshop_name_{}", name));
}

}  // namespace game
