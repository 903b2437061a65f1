// A level small enough to search to the end in a test.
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

}  // namespace testsupport
