// The player's record of each level played: the best win (stars, the share of the army's health
// kept), the battles lost there and whether its hint was bought. Stored under its own preference
// key beside the progress text ("data"), which it never touches: the level reached stays where it
// is whatever becomes of this record.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/PreferenceStore.h"
#include "platform/records/Describe.h"
#include "platform/records/RangeCheck.h"

namespace game {

struct LevelBest {
  int stars = 0;
  double health = 0;    // the best share of the army's starting health kept in a win
  int hintsBought = 0;  // hints paid for on the level; once one is, it is free from then on
  int losses = 0;       // battles lost on the level; a record written before they were counted has 0

  template <class V>
  void describe(V& v) {
    v("stars", records::InRange(stars, 0, 3));
    v("health", records::InRange(health, 0.0, 1.0));
    v("hintsBought", records::InRange(hintsBought, 0, 1000000));
    v("losses", records::InRange(losses, 0, 1000000000));
  }
  bool operator==(const LevelBest&) const = default;
};

class Campaign {
 public:
  static constexpr const char* KEY = "campaign";
  // Where an unreadable or newer record is kept before the fresh one's first save replaces it.
  static constexpr const char* CORRUPT_KEY = "campaign.corrupt";
  static constexpr int VERSION = 1;

  int version = VERSION;
  std::map<std::string, LevelBest> levels;  // by level number, "0" for the first

  static std::unique_ptr<Campaign> Instance;

  // The stored record, or a fresh one (an unreadable text is kept aside under CORRUPT_KEY).
  static void Load(host::PreferenceStore& store);
  static void Save(host::PreferenceStore& store);
  // The running host's store; nothing without one.
  static void Load();
  static void Save();

  // The best kept for `level`; none for a level never won.
  std::optional<LevelBest> Best(int level) const;
  // Everything kept for `level`, won or not; all 0 for a level never played.
  LevelBest Of(int level) const;
  // Keeps what a win beat: more stars, a larger share of health; true when either was beaten.
  bool Improve(int level, int stars, double health);
  // One more battle lost on `level`; the count now.
  int CountLoss(int level);
  // The hint of `level` is paid for.
  void BuyHint(int level);

  std::string ToText() const;
  // Throws records::ReadError for a text that does not read or comes from a later version.
  static Campaign FromText(const std::string& text);

  template <class V>
  void describe(V& v) {
    v("version", version);
    v("levels", levels);
  }
};

}  // namespace game
