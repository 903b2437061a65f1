#include "game/config/GameData.h"

#include "platform/host/Runtime.h"
#include "platform/host/Version.h"

namespace game {
namespace {

std::function<records::DateTime()>& Clock() {
  static std::function<records::DateTime()> clock;
  return clock;
}

// The balance wraps around at the 64-bit bounds instead of overflowing (undefined in C++).
std::int64_t Wrapped(std::int64_t balance, std::uint64_t delta) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(balance) + delta);
}

}  // namespace

std::unique_ptr<GameData> GameData::Instance;
bool GameData::modified = false;
host::Event<> GameData::OnNotEnoughCoin;

records::DateTime GameData::Now() {
  return Clock() ? Clock()() : records::DateTime::LocalNow();
}

void GameData::SetClock(std::function<records::DateTime()> clock) {
  Clock() = std::move(clock);
}

host::PreferenceStore& GameData::RuntimeStore() {
  return host::Runtime::Current().Prefs();
}

GameData GameData::FromSavedText(const std::string& text) {
  auto record = records::FromJson<GameData>(text, KEY, records::TextRules::Configuration);
  if (!record) throw records::ReadError(KEY, "", "null where the progress record is expected");
  return std::move(*record);
}

void GameData::Load() {
  Load(RuntimeStore());
}

void GameData::Load(host::PreferenceStore& store) {
  Instance.reset();
  std::string text = store.GetString(KEY);
  if (!text.empty()) {
    try {
      Instance = std::make_unique<GameData>(FromSavedText(text));
      host::Log::Info(text);
    } catch (const std::exception& e) {
      // The game goes on with a new record, but the player's progress must not vanish with
      // the next save: keep the unreadable text aside for a look later.
      store.SetString(CORRUPT_KEY, text);
      host::Log::Error(std::string("saved progress unreadable, kept under \"") + CORRUPT_KEY +
                       "\": " + e.what());
    }
  }
  if (!Instance) Instance = std::make_unique<GameData>();
  Instance->Init();
}

void GameData::Save() {
  Save(RuntimeStore());
}

void GameData::Save(host::PreferenceStore& store) {
  if (!Instance) return;
  store.SetString(KEY, Instance->ToSavedText());
  // Written only when it changes: every save is a synced write.
  if (store.Get(SAVED_BY_KEY) != host::VERSION) store.SetString(SAVED_BY_KEY, host::VERSION);
}

void GameData::SaveIfCurrent() const {
  if (this == Instance.get() && host::Runtime::Exists()) Save();
}

void GameData::CheckAndSaveData() {
  if (modified) modified = false;
}

bool GameData::IncreaseTutIndex(bool subStep) {
  tutorial += 1;
  bool firstTime = false;
  if (tutorialMax < tutorial) {
    tutorialMax = tutorial;
    firstTime = true;
  }
  if (!subStep) modified = true;
  SaveIfCurrent();
  return firstTime;
}

bool GameData::CheckAndSpendCoin(std::int64_t cost) {
  if (coin >= cost) {
    coin = Wrapped(coin, -static_cast<std::uint64_t>(cost));
    modified = true;
    SaveIfCurrent();
    return true;
  }
  OnNotEnoughCoin.Raise();
  return false;
}

void GameData::AddCoin(std::int64_t add) {
  coin = Wrapped(coin, static_cast<std::uint64_t>(add));
  modified = true;
  SaveIfCurrent();
}

}  // namespace game
