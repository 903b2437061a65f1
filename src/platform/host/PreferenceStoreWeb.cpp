// The web build's preference store: the same interface over the page's localStorage. Every set
// is written through at once, so a reload or a crashed tab keeps it. A refused write (a private
// window, a full quota, storage blocked) is reported once, as the desktop reports a store it
// cannot write, and the values then live in memory for the rest of the run. Opening tries one
// write, so a page that keeps nothing says so at the start, as a read-only file does on the
// desktop, not only once the first level is won.
#include "platform/host/BrowserStorage.h"
#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"

namespace host {
namespace {

constexpr const char* kMemory = ":memory:";
// Written and taken away again at opening; no preference has this name.
constexpr const char* kProbe = "(can store)";

// The store's items sit under "<file>:" in the page's storage, out of the way of other keys.
std::string ItemKey(const std::filesystem::path& file, std::string_view key) {
  std::string item = file.string();
  item += ':';
  item += key;
  return item;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file, int busyMilliseconds)
    : file_(file), busyMilliseconds_(busyMilliseconds) {
  writable_ = file_ != kMemory;
  if (!writable_) return;
  const std::string probe = ItemKey(file_, kProbe);
  std::string refused = browser::StorageSet(probe, "1");
  if (refused.empty()) refused = browser::StorageRemove(probe);
  if (!refused.empty()) KeepInMemory("the browser refused to store it (" + refused + ")");
}

PreferenceStore::~PreferenceStore() = default;

std::filesystem::path PreferenceStore::DefaultFile() {
  return "skirmish/prefs";
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  if (file_ == kMemory) return std::nullopt;
  return browser::StorageGet(ItemKey(file_, key));
}

void PreferenceStore::Put(std::string_view key, std::optional<std::string_view> value) {
  if (writable_) {
    const std::string item = ItemKey(file_, key);
    const std::string refused = value ? browser::StorageSet(item, *value) : browser::StorageRemove(item);
    if (refused.empty()) return;
    unsaved_.insert_or_assign(std::string(key), value);
    return KeepInMemory("the browser refused to store it (" + refused + ")");
  }
  unsaved_.insert_or_assign(std::string(key), value);
}

void PreferenceStore::KeepInMemory(std::string why) {
  writable_ = false;
  if (why == cannotSave_) return;
  cannotSave_ = std::move(why);
  Log::Error("preferences: " + file_.string() + ": progress cannot be saved, " + cannotSave_);
}

}  // namespace host
