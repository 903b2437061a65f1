// Levels small enough to search in a test.
#pragma once

namespace testsupport {

// Three columns to place on, three types on sale and a budget for two units: 27 armies, and the
// cheapest mixes (two swordsmen, a swordsman and an archer) lose to the two swordsmen waiting.
inline constexpr const char* kSmallLevel = R"({
  "map": {
    "tileSize": 1,
    "kinds": { "G": {"visual": "grass", "dropable": false}, "g": {"visual": "grass"} },
    "rows": [
      "   0G 0G 0G",
      "  0G 0G 0G 0G",
      " 0G 0G 0G 0G 0G",
      "  0G 0G 0G 0G",
      "   0g 0g 0g"
    ]
  },
  "enemies": [ {"unit": "Swordsman", "column": 9}, {"unit": "Swordsman", "column": 10} ]
})";
// Its entry of Configs/level.json: the budget and the three types on sale.
inline constexpr const char* kSmallLevelTable =
    R"([{ "money": 28, "units": ["Swordsman", "Archer", "Spearman"] }])";

// A wider field (nine columns to place on) against five enemies, with a budget for up to six
// units: thousands of armies, so a search by health goes over several rounds in a test.
inline constexpr const char* kWideLevel = R"({
  "map": {
    "tileSize": 1,
    "kinds": { "G": {"visual": "grass", "dropable": false}, "g": {"visual": "grass"} },
    "rows": [
      "      0G 0G 0G 0G",
      "     0G 0G 0G 0G 0G",
      "    0G 0G 0G 0G 0G 0G",
      "   0G 0G 0G 0G 0G 0G 0G",
      "    0G 0G 0G 0G 0G 0G",
      "     0g 0g 0g 0g 0g",
      "      0g 0g 0g 0g"
    ]
  },
  "enemies": [ {"unit": "Swordsman", "column": 4}, {"unit": "Swordsman", "column": 5},
               {"unit": "Spearman", "column": 6}, {"unit": "Archer", "column": 1}, {"unit": "Archer", "column": 2} ]
})";
// Configs/level.json for the small level then the wide one.
inline constexpr const char* kSmallAndWideTable =
    R"([{ "money": 28, "units": ["Swordsman", "Archer", "Spearman"] },
        { "money": 60, "units": ["Swordsman", "Archer", "Spearman"] }])";

}  // namespace testsupport
