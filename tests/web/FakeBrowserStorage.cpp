/*
 * Implements the host::browser storage functions over one static map, so callers run on the
 * desktop without a page. Tests reach the same map, refusal text and write count directly, and
 * because these outlive a test, the fixtures reset them in SetUp.
 */
#include "web/FakeBrowserStorage.h"

#include "platform/host/BrowserStorage.h"

namespace testsupport {
std::map<std::string, std::string> FakeBrowserStorage::items;
std::string FakeBrowserStorage::refusal;
int FakeBrowserStorage::writes = 0;
}  // namespace testsupport

namespace host::browser {

using testsupport::FakeBrowserStorage;

std::optional<std::string> StorageGet(std::string_view key) {
  auto it = FakeBrowserStorage::items.find(std::string(key));
  if (it == FakeBrowserStorage::items.end()) return std::nullopt;
  return it->second;
}

std::string StorageSet(std::string_view key, std::string_view value) {
  // Checked first, so a refused write changes neither count nor map.
  if (!FakeBrowserStorage::refusal.empty()) return FakeBrowserStorage::refusal;
  ++FakeBrowserStorage::writes;
  FakeBrowserStorage::items[std::string(key)] = std::string(value);
  return {};
}

std::string StorageRemove(std::string_view key) {
  if (!FakeBrowserStorage::refusal.empty()) return FakeBrowserStorage::refusal;
  // Counts even when the key is absent.
  ++FakeBrowserStorage::writes;
  FakeBrowserStorage::items.erase(std::string(key));
  return {};
}

}  // namespace host::browser
