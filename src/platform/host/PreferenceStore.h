// The player's key-value store of strings, one SQLite file per player. Every write is its own
// committed transaction, so a value written survives a crash of the process right after.
//
// The store writes only to a file that is its own: a new or empty file, or an SQLite file holding
// nothing but its table. Any other file (not a database, another program's database, a table of
// another shape) and a file or folder it may not write are read as far as they can be and never
// written; the values set then live in memory for the run, and one error says that progress
// cannot be saved and why (locked, read-only, the disk full, not this game's file).
//
// A file another program holds locked past the wait is only busy: what is set meanwhile waits
// in memory, and every later save tries the file again and writes all of it once it is free
// (the last try when the store closes).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace host {

class PreferenceStore {
 public:
  // How long a write waits for another program's lock before the store counts as busy.
  static constexpr int BUSY_MILLISECONDS = 5000;

  // Opens (creating when needed) the store at `file`; parent folders are created. ":memory:"
  // keeps everything in memory without a word; an empty path (no home folder) keeps it in
  // memory too, saying that progress cannot be saved.
  explicit PreferenceStore(const std::filesystem::path& file, int busyMilliseconds = BUSY_MILLISECONDS);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The default file: $XDG_DATA_HOME/skirmish/prefs.sqlite, else ~/.local/share/skirmish/...
  // (see GameFolder); empty when the player has no home folder.
  static std::filesystem::path DefaultFile();

  std::optional<std::string> Get(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const {
    auto value = Get(key);
    return value ? *value : std::string(fallback);
  }
  bool HasKey(std::string_view key) const { return Get(key).has_value(); }
  void SetString(std::string_view key, std::string_view value) { Put(key, value); }
  void DeleteKey(std::string_view key) { Put(key, std::nullopt); }

  const std::filesystem::path& File() const { return file_; }
  // Why values set are not written to the file ("" when they are).
  const std::string& CannotSave() const { return cannotSave_; }
  // Another program holds the file: what is set waits for the next save that finds it free.
  bool Locked() const { return locked_; }

 private:
  void Open(int busyMilliseconds);
  bool OpenImmutable();
  void Put(std::string_view key, std::optional<std::string_view> value);
  int Write(std::string_view key, std::optional<std::string_view> value);
  void TryAgain(int busyMilliseconds);
  void CannotWrite(int code, const std::string& detail);
  void KeepInMemory(std::string why);

  std::filesystem::path file_;
  int busyMilliseconds_;
  sqlite3* db_ = nullptr;
  bool writable_ = false;
  bool locked_ = false;
  std::string cannotSave_;
  // What was set or deleted while the file cannot be written (none: deleted).
  std::map<std::string, std::optional<std::string>, std::less<>> unsaved_;
};

}  // namespace host
