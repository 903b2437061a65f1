// A replay: what it takes to play one battle again exactly — the level, the army, the frame
// rate of game time and the seed the army was drawn with — and a fingerprint of everything the
// battle depends on, so a replay of a level that has changed since says so instead of playing
// a different battle. Stored as a small JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/records/Describe.h"

namespace tools {

struct Replay {
  static constexpr int FORMAT = 1;

  int format = FORMAT;
  int level = 1;          // as the player sees it: 1 is the first level
  std::string army;       // TYPE@COLUMN,... as `simulate --army` takes it
  std::int64_t seed = 0;  // the seed of a drawn army (`simulate --seed`); 0 when the army was given
  double fps = 60;        // frames per second of game time: the course depends on the frame length
  std::string fingerprint;
  // A sandbox battle: the enemy army (TYPE@COLUMN,...) in place of the level's, and both armies
  // placed freely (any type, no budget). None for a battle as the level sets it.
  std::optional<std::string> enemies;
  // How the recording build computes (host::ArithmeticFingerprint): another build whose
  // arithmetic differs refuses the replay. None in replays recorded before it was kept: those
  // play as they always have.
  std::optional<std::string> arithmetic;

  template <class V>
  void describe(V& v) {
    v("format", format);
    v("level", level);
    v("army", army);
    v("seed", records::InRange(seed, 0, 4294967295));
    v("fps", records::InRange(fps, 1.0, 1000.0));
    v("fingerprint", fingerprint);
    v("enemies", enemies);
    v("arithmetic", arithmetic);
  }
};

// A hash of the level's scene, its entry in the level text (but its par), the unit types it sells or places,
// the combat text and the unit template, each read without comments or layout, so editing a
// comment changes nothing. Empty, with `error` set, when one of them does not read.
std::string LevelFingerprint(int level, std::string& error);
// ... and of the unit types in `moreTypes` too (the armies of a sandbox battle).
std::string LevelFingerprint(int level, std::string& error, const std::vector<std::string>& moreTypes);
// The fingerprint of what the replay's battle depends on: its level, and a sandbox battle's types.
std::string ReplayFingerprint(const Replay& replay, std::string& error);

std::string ReplayText(const Replay& replay);
// Reads a replay text (`name` for errors); none with `error` set for a text that does not read,
// a format this build does not know, or values out of range.
std::optional<Replay> ParseReplay(const std::string& text, const std::string& name, std::string& error);

// Writes and reads replay files; false / none with `error` set.
bool SaveReplay(const Replay& replay, const std::string& file, std::string& error);
std::optional<Replay> LoadReplay(const std::string& file, std::string& error);

// Empty when the replay fits the level as it is now and this build computes as the recording one
// did; otherwise why it would play another battle.
std::string ReplayMismatch(const Replay& replay);

}  // namespace tools
