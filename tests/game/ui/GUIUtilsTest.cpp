/*
 * Pins the exact text returned by the money, time and display name helpers, with the emphasis on
 * rounding, limits and negative values. The formatting tests compare inputs with expected strings,
 * while the name test installs a small localisation table for its lookups and removes it at the
 * end.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/ui/GUIUtils.h"
#include "platform/widgets/Localization.h"

namespace game {
namespace {

// From 1000 up, a number is shortened with K, M or B and loses trailing zeros. Small leading parts
// round to two decimals, so 9999 becomes 10K, while 999999 is cut to 999.9K and does not turn into
// 1000K. Negative numbers are not shortened and keep all their digits, grouped by commas.
TEST(GUIUtils, FormatMoney) {
  const struct {
    std::int64_t num;
    const char* text;
  } cases[] = {
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {1999, "2K"},
      {12345, "12.34K"},
      {1234567, "1.23M"},
      {2500000000, "2.5B"},
      {-1500, "-1,500"},
      {0, "0"},
      {-1234567, "-1,234,567"},
      {1005, "1.01K"},
      {999999, "999.9K"},
      {1000000, "1M"},
      {9999, "10K"},
      {123456789012, "123.4B"},
      {std::numeric_limits<std::int64_t>::max(), "9222999880.02B"},  // the step 10^15 in single precision
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(GUIUtils::FormatMoney(c.num), c.text) << c.num;
}

TEST(GUIUtils, FormatTimeSpan) {
  using namespace std::chrono;
  using T = GUIUtils::TimeSpan;
  // The whole day is dropped: 26 hours in total show as 02.
  EXPECT_EQ(GUIUtils::FormatTimeSpan(duration_cast<T>(days(1) + hours(2) + minutes(3) + seconds(4))),
            "02:03:04");
  EXPECT_EQ(GUIUtils::FormatTimeSpan(duration_cast<T>(seconds(59))), "00:00:59");
  // 59999 ms are 59.999 s, cut to 59 instead of carrying over to the next minute.
  EXPECT_EQ(GUIUtils::FormatTimeSpan(duration_cast<T>(hours(23) + minutes(59) + milliseconds(59999))),
            "23:59:59");
  // -65 s splits into -1 minute and -5 seconds, and both parts keep their sign.
  EXPECT_EQ(GUIUtils::FormatTimeSpan(duration_cast<T>(-seconds(65))), "00:-01:-05");
}

TEST(GUIUtils, FormatDuration) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{59.9, "59s"},  {60, "1m"},   {7200, "120m"}, {0, "0s"},
               {119.99, "1m"}, {-0.5, "0s"}, {-5.5, "-5s"}};
  for (const auto& c : cases) EXPECT_EQ(GUIUtils::FormatDuration(c.seconds), c.text) << c.seconds;
}

struct Table final : widgets::Localization {
  // std::less<> lets find() take the string_view directly, without building a string for it.
  std::map<std::string, std::string, std::less<>> texts;
  std::string Get(std::string_view key, bool) const override {
    auto it = texts.find(key);
    // A missing key comes back unchanged, which is why "Archer" is shown as it is.
    return it == texts.end() ? std::string(key) : it->second;
  }
};

TEST(GUIUtils, DisplayNamesGoThroughTheLocalisationTable) {
  EXPECT_EQ(GUIUtils::GetFactoryDisplayName("mill"), "factory_name_mill");  // no table yet: the key
  Table table;
  // Units and buildings are looked up by their bare name, the other kinds with a prefix in front
  // of it.
  table.texts = {{"Knight", "Chevalier"},
                 {"building_upgrade_item_name_gear", "Gear"},
                 {"building_upgrade_item_desc_gear", "Faster"},
                 {"factory_name_mill", "Mill"},
                 {"location_name_hills", "Hills"},
                 {"workshop_name_forge", "Forge"},
                 {"tower", "Tower"}};
  widgets::Localization::Install(&table);
  EXPECT_EQ(GUIUtils::GetUnitDisplayName("Knight"), "Chevalier");
  EXPECT_EQ(GUIUtils::GetBuildingDisplayName("tower"), "Tower");
  EXPECT_EQ(GUIUtils::GetBuildingUpgradeItem("gear"), "Gear");
  EXPECT_EQ(GUIUtils::GetBuildingUpgradeItemDesc("gear"), "Faster");
  EXPECT_EQ(GUIUtils::GetFactoryDisplayName("mill"), "Mill");
  EXPECT_EQ(GUIUtils::GetLocationDisplayName("hills"), "Hills");
  EXPECT_EQ(GUIUtils::GetWorkshopDisplayName("forge"), "Forge");
  EXPECT_EQ(GUIUtils::GetUnitDisplayName("Archer"), "Archer");
  // The table is a local variable, so it must not stay installed after the test.
  widgets::Localization::Install(nullptr);
}

}  // namespace
}  // namespace game
