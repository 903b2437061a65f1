// The player's key-value store of strings, one SQLite file per player. Every write is its own
// committed transaction, so a value written survives a crash of the process right after.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace host {

class PreferenceStore {
 public:
  // Opens (creating when needed) the store at `file`; parent folders are created.
  // A store that cannot be opened works in memory and logs one error.
  explicit PreferenceStore(const std::filesystem::path& file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The default file: $XDG_DATA_HOME/skirmish/prefs.sqlite, else ~/.local/share/skirmish/...
  static std::filesystem::path DefaultFile();

  std::optional<std::string> Get(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const { return Get(key).has_value(); }
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace host
