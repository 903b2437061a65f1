// A level's hint: after losing a level twice the player may buy the army its par was won with,
// drawn as outlines on their columns for the next placement. Bought once per level, with coins
// or a rewarded video, and free on that level from then on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/LevelConfig.h"

namespace game {

// Losses on a level before its hint is offered (and from then on).
inline constexpr int kLossesBeforeHint = 2;
// What a hint costs in coins: three first-time stars of one level (Stars.h) buy one.
inline constexpr std::int64_t kHintPrice = 30;

// One unit of the par's army: its type and its column.
struct HintUnit {
  std::string unitName;
  int column = -1;
  bool operator==(const HintUnit&) const = default;
};

// The par's army ("TYPE@COLUMN,..."); an entry that does not read is left out.
std::vector<HintUnit> ParArmy(const LevelPar& par);

// Whether the defeat popup offers the hint: the level has a par to show, was lost often enough
// (or its hint is bought already), and the tutorial, which teaches placing, is over.
bool HintOffered(int losses, int hintsBought, bool hasPar, bool inTutorial);

// The next placement of `level` shows its hint (the end popup asks, the battle screen draws it).
void RequestHint(int level);
// True once when the hint was asked for `level`; a request for another level is dropped, so a
// hint never shows on a level it was not bought for.
bool TakeHintRequest(int level);

enum class HintPayment { Free, Coins, Video };
// How the hint is paid: nothing once bought, coins while the balance covers the price, else a
// rewarded video.
HintPayment HowToPayHint(int hintsBought, std::int64_t coins);

}  // namespace game
