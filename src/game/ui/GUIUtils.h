// Short display texts for amounts, time spans and durations, and localised display names of
// game things. Pure functions of their argument and the localisation table.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class GUIUtils {
 public:
  using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  // Four significant digits with K, M or B: 1234 -> "1.23K"; below 1000 "#,0": -1500 -> "-1,500".
  static std::string FormatMoney(std::int64_t num);
  // Hours (whole days not shown), minutes, seconds: "02:03:04".
  static std::string FormatTimeSpan(TimeSpan t);
  // Whole minutes from 60 seconds on ("120m"), else whole seconds ("59s").
  static std::string FormatDuration(double seconds);

  static std::string GetBuildingDisplayName(std::string_view building);
  // Keyed by the unit name itself, not by the "unit_name_" keys of the unit popup.
  static std::string GetUnitDisplayName(std::string_view unit);
  static std::string GetBuildingUpgradeItem(std::string_view item);
  static std::string GetBuildingUpgradeItemDesc(std::string_view item);
  static std::string GetFactoryDisplayName(std::string_view factoryName);
  static std::string GetLocationDisplayName(std::string_view location);
  static std::string GetWorkshopDisplayName(std::string_view name);
};

}  // namespace game
