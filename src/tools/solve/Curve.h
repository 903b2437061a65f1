// `skirmish solve --all --curve`: the campaign's difficulty curve. For every level its budget,
// the unit types on sale, its par and the share of `balance`'s random armies that win (the
// armies `solve --all` plays), with the trend of that share and the levels out of line with it.
// Nothing in it depends on time or workers, so docs/levels.md keeps the table as printed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

class BattlePool;
class Progress;

// The rule the curve is held to. Each level's trend is the median share of the levels around
// it (CURVE_WINDOW of them, centred, fewer at the ends); a level may lie at most CURVE_MARGIN
// above or below it. 24 armies give a share ±10% by chance alone, so the margin is wider than
// that. The tutorial's levels are exempt: they are meant to be won.
inline constexpr int CURVE_WINDOW = 7;
inline constexpr double CURVE_MARGIN = 0.25;
inline constexpr int CURVE_TUTORIAL_LEVELS = 2;
// And the share falls: the mean share of each of CURVE_PARTS consecutive parts of the campaign
// is below the one before.
inline constexpr int CURVE_PARTS = 4;

struct CurveRow {
  int level = 0;  // 1 is the first
  int budget = 0;
  std::vector<std::string> onSale;
  std::optional<double> par;  // the par's health share, when the level has one
  int wins = 0;
  int tries = 0;
  double trend = 0;  // filled by CurveTrend
  double Share() const { return tries > 0 ? static_cast<double>(wins) / tries : 0; }
};

// One level's row, its random armies played on `pool` (the trend left at 0). An error text
// in `error` when the level does not load or a battle is not played.
CurveRow MeasureCurveRow(BattlePool& pool, int level, int tries, std::string& error);

// Sets each row's trend (the rows in level order, the whole campaign).
void CurveTrend(std::vector<CurveRow>& rows);
// What breaks the rule, one line each ("level 17: ..."); empty when the curve holds. Needs the
// trend set.
std::vector<std::string> CurveProblems(const std::vector<CurveRow>& rows);
// The table as `solve --all --curve` prints it, the rule's verdict at its end.
std::string CurveText(const std::vector<CurveRow>& rows);

// Exit status: 0 the curve holds, 1 a level is out of line, 2 bad input.
int RunCurve(int jobs, int tries, bool quiet);

}  // namespace tools
