/*
 * Turns replays into text and back, and decides whether a stored one would still play the same
 * battle. The fingerprint is a hash over the JSON trees a level's battle is built from, fed in a
 * fixed order; changing that order, or how a tree is written out, invalidates every stored replay.
 * ReplayMismatch computes it anew and compares. Failures come back through `error` together with
 * an empty result.
 */
#include "tools/play/Replay.h"

#include <fmt/core.h>
#include <json/json.h>

#include <cstdint>
#include <set>

#include "game/levels/LevelFile.h"
#include "platform/host/ArithmeticFingerprint.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/WholeFile.h"
#include "platform/records/Json.h"
#include "tools/play/BattleRunner.h"

namespace tools {
namespace {

// FNV-1a, 64 bits: stable across builds and machines, which std::hash is not.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::string_view text) {
    for (unsigned char c : text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    // Closes each text with a byte that UTF-8 never contains, so that "ab" then "c" hashes
    // differently from "a" then "bc".
    Add0();
  }
  void Add0() {
    h ^= 0xff;
    h *= 1099511628211ull;
  }
};

// Writes a tree on one line without comments. JsonCpp keeps object members sorted by key, so their
// order in the file does not matter either.
std::string Canonical(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["commentStyle"] = "None";
  return Json::writeString(builder, value);
}

// The tree of a resource text; none with `error` set.
std::optional<Json::Value> ReadTree(const std::string& path, std::string& error) {
  host::FileRead read = host::Assets::Read(path);
  if (!read.bytes) {
    error = fmt::format("{}: {}", path, read.missing ? "missing" : read.why);
    return std::nullopt;
  }
  try {
    return records::JsonReader(*read.bytes, path).Root();
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace

std::string LevelFingerprint(int level, std::string& error) {
  return LevelFingerprint(level, error, {});
}

// For a sandbox battle the types of both armies are added to those the level itself names. `error`
// must be empty on entry: it is tested after each parse, and ParseArmy does not clear it.
std::string ReplayFingerprint(const Replay& replay, std::string& error) {
  if (!replay.enemies) return LevelFingerprint(replay.level, error);
  std::vector<std::string> types;
  for (const std::string* text : {&replay.army, &*replay.enemies}) {
    std::vector<ArmyEntry> army = ParseArmy(*text, error);
    if (!error.empty()) return "";
    for (const ArmyEntry& e : army) types.push_back(e.type);
  }
  return LevelFingerprint(replay.level, error, types);
}

std::string LevelFingerprint(int level, std::string& error, const std::vector<std::string>& moreTypes) {
  host::LogCapture quiet;  // a missing scene list is reported through `error`
  std::vector<std::string> scenes = game::LevelSceneFiles();
  if (level < 1 || level > static_cast<int>(scenes.size())) {
    error = fmt::format("there is no level {} (levels 1 to {})", level, scenes.size());
    return "";
  }
  auto scene = ReadTree(scenes[static_cast<size_t>(level - 1)], error);
  // Each text is read only if the one before it was, so `error` keeps the first failure and
  // testing the last tree covers all five.
  auto levels = scene ? ReadTree("Configs/level.json", error) : std::nullopt;
  auto units = levels ? ReadTree("Configs/unit.json", error) : std::nullopt;
  auto combat = units ? ReadTree("Configs/combat.json", error) : std::nullopt;
  auto unitTemplate = combat ? ReadTree("Units/Unit.json", error) : std::nullopt;
  if (!unitTemplate) return "";

  Fnv fnv;
  fnv.Add(Canonical(*scene));
  // Level 3 is entry 2 of the array. A level without an entry hashes as null. The entry is a copy,
  // so removing a member leaves the tree alone.
  Json::Value entry = levels->isArray() ? (*levels)[level - 1] : Json::Value();
  // A par is measured on the battle and changes nothing of it.
  if (entry.isObject()) entry.removeMember("par");
  fnv.Add(Canonical(entry));
  // Only the types this level can field: a change to another level's units leaves it alone.
  std::set<std::string> types(moreTypes.begin(), moreTypes.end());
  // Indexing a Json::Value that is not const adds a null member for a missing key, so the scene
  // and the entry have to be hashed before these lookups.
  if (entry.isObject() && entry["units"].isArray())
    for (const Json::Value& t : entry["units"])
      if (t.isString()) types.insert(t.asString());
  if ((*scene)["enemies"].isArray())
    for (const Json::Value& e : (*scene)["enemies"])
      if (e.isObject() && e["unit"].isString()) types.insert(e["unit"].asString());
  for (const std::string& t : types) {
    fnv.Add(t);
    // A type without an entry adds an empty text after its name, so defining it later changes the
    // fingerprint.
    fnv.Add(units->isObject() && units->isMember(t) ? Canonical((*units)[t]) : "");
  }
  fnv.Add(Canonical(*combat));
  fnv.Add(Canonical(*unitTemplate));
  return fmt::format("{:016x}", fnv.h);
}

std::string ReplayText(const Replay& replay) {
  return records::ToJson(replay) + "\n";
}

// Reading may throw, for instance on a value outside the ranges Replay describes, and that becomes
// `error`. The checks below then report the first fault only, starting with the format.
std::optional<Replay> ParseReplay(const std::string& text, const std::string& name, std::string& error) {
  std::optional<Replay> replay;
  try {
    replay = records::FromJson<Replay>(text, name);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!replay) {
    error = name + ": not a replay";
  } else if (replay->format != Replay::FORMAT) {
    error = fmt::format("{}: format: replay format {}, this build reads format {}", name, replay->format,
                        Replay::FORMAT);
  } else if (replay->level < 1) {
    error = fmt::format("{}: level: {} is not a level number (1 is the first)", name, replay->level);
  } else if (replay->fingerprint.empty()) {
    error = name + ": fingerprint: missing";
  } else {
    return replay;
  }
  return std::nullopt;
}

bool SaveReplay(const Replay& replay, const std::string& file, std::string& error) {
  return host::WriteWholeFile(file, ReplayText(replay), error);
}

std::optional<Replay> LoadReplay(const std::string& file, std::string& error) {
  host::FileRead read = host::ReadWholeFile(file);
  if (!read.bytes) {
    error = fmt::format("cannot read the replay {}: {}", file, read.why);
    return std::nullopt;
  }
  // The file path serves as the name, so errors in the text say which file they are in.
  return ParseReplay(*read.bytes, file, error);
}

std::string ReplayMismatch(const Replay& replay) {
  // A replay that carries no arithmetic skips this check and is judged by its fingerprint alone.
  if (replay.arithmetic && *replay.arithmetic != host::ArithmeticFingerprint())
    return fmt::format(
        "this replay was recorded by a build whose arithmetic differs from this one's: recorded with \"{}\", "
        "this build has \"{}\"; it would play another battle",
        *replay.arithmetic, host::ArithmeticFingerprint());
  std::string error;
  std::string now = ReplayFingerprint(replay, error);
  // A level that cannot be fingerprinted counts as a mismatch, with the read error as the reason.
  if (!error.empty()) return error;
  if (now != replay.fingerprint)
    return fmt::format(
        "level {} has changed since this replay was recorded (fingerprint {}, now {}): it would play "
        "another battle",
        replay.level, replay.fingerprint, now);
  return "";
}

}  // namespace tools
