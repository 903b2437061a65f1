/*
 * Reads a par's army, decides whether a hint is offered and how it is paid, and passes one pending
 * request from RequestHint to TakeHintRequest through a variable of this file.
 */
#include "game/levels/Hints.h"

#include <charconv>
#include <sstream>

namespace game {
namespace {

int requestedLevel = -1;

}  // namespace

void RequestHint(int level) {
  requestedLevel = level;
}

bool TakeHintRequest(int level) {
  const bool asked = level >= 0 && requestedLevel == level;
  // Cleared on a mismatch too: after a request for level 3, taking for 4 drops it, and a later
  // take for 3 gets false.
  requestedLevel = -1;
  return asked;
}

std::vector<HintUnit> ParArmy(const LevelPar& par) {
  std::vector<HintUnit> out;
  std::stringstream in(par.army);
  for (std::string item; std::getline(in, item, ',');) {
    const auto at = item.find('@');
    if (at == std::string::npos || at == 0) continue;
    int column = -1;
    const char* first = item.data() + at + 1;
    const char* last = item.data() + item.size();
    auto [end, error] = std::from_chars(first, last, column);
    // The number must fill the rest of the item: "Archer@3x" stops at the x and is skipped.
    if (error != std::errc() || end != last || first == last || column < 0) continue;
    out.push_back({item.substr(0, at), column});
  }
  return out;
}

bool HintOffered(int losses, int hintsBought, bool hasPar, bool inTutorial) {
  return hasPar && !inTutorial && (losses >= kLossesBeforeHint || hintsBought > 0);
}

HintPayment HowToPayHint(int hintsBought, std::int64_t coins) {
  if (hintsBought > 0) return HintPayment::Free;
  return coins >= kHintPrice ? HintPayment::Coins : HintPayment::Video;
}

}  // namespace game
