#include "platform/host/PreferenceStore.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/host/Log.h"
#include "platform/host/UserFolders.h"

namespace host {
namespace {

// Marks a store file as this game's ("Skrm"), so another program's database is told apart.
constexpr int kApplicationId = 0x536b726d;

// Once the store was found locked, a save during play waits only this long for it: the game
// must not stall at every save while another program holds the file for minutes.
constexpr int kRetryMilliseconds = 100;

// Keeps a prepared statement for one call; finalised on every path out.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  void Bind(int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // The first column of the first row as an integer; -1 when the statement fails.
  long long Integer() {
    if (!stmt || sqlite3_step(stmt) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(stmt, 0);
  }
};

// "file:" URI of a path opened read-only and immutable; the URI's own characters are escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + "?mode=ro&immutable=1";
}

const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file, int busyMilliseconds)
    : file_(file), busyMilliseconds_(busyMilliseconds) {
  if (file == ":memory:") {
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    writable_ = true;
    return;
  }
  // No folder of the player's own to keep it in: the run's values stay in memory.
  if (file.empty()) {
    KeepInMemory("there is no home folder to keep it in (HOME is not set)");
    return;
  }
  Open(busyMilliseconds_);
}

bool PreferenceStore::OpenImmutable() {
  sqlite3_close(db_);
  db_ = nullptr;
  // A file or folder that may not be written is still read, through an immutable view that
  // needs no journal beside the file.
  if (sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK)
    return true;
  KeepInMemory(std::string("it cannot be opened: ") + sqlite3_errmsg(db_));
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

void PreferenceStore::Open(int busyMilliseconds) {
  writable_ = false;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // What keeps the file from being written when it is only read (SQLITE_OK: nothing).
  int readOnly = SQLITE_OK;
  std::string detail;
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      sqlite3_db_readonly(db_, "main") == 1) {
    if (!OpenImmutable()) return;
    readOnly = SQLITE_READONLY;
  }
  sqlite3_busy_timeout(db_, busyMilliseconds);
  long long appId = Statement(db_, "PRAGMA application_id").Integer();
  // A store in WAL mode cannot even be read when its folder may not be written, nor a store of
  // the older journal while another program holds it for a write.
  if (appId < 0 && readOnly == SQLITE_OK && sqlite3_errcode(db_) != SQLITE_NOTADB) {
    readOnly = sqlite3_extended_errcode(db_);
    detail = sqlite3_errmsg(db_);
    if (!OpenImmutable()) return;
    appId = Statement(db_, "PRAGMA application_id").Integer();
  }
  if (appId < 0) return KeepInMemory(std::string("it is not a preference store: ") + sqlite3_errmsg(db_));
  long long tables = Statement(db_, "SELECT count(*) FROM sqlite_master").Integer();
  long long ours = Statement(db_,
                             "SELECT count(*) FROM pragma_table_info('prefs') "
                             "WHERE (name = 'key' AND pk = 1) OR name = 'value'")
                       .Integer();
  long long columns = Statement(db_, "SELECT count(*) FROM pragma_table_info('prefs')").Integer();
  const bool empty = tables == 0;
  const bool onlyOurTable = ours == 2 && columns == 2 && tables <= 2;  // the table and its key index
  if ((appId != 0 && appId != kApplicationId) || !(empty || onlyOurTable))
    return KeepInMemory("it is not this game's preference store");
  if (readOnly != SQLITE_OK) return CannotWrite(readOnly, detail);

  // Full sync: a committed value is on disk before SetString returns.
  char* error = nullptr;
  std::string setUp = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; ") + kCreateTable +
                      "; PRAGMA application_id=" + std::to_string(kApplicationId);
  if (sqlite3_exec(db_, setUp.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    return CannotWrite(sqlite3_extended_errcode(db_), why);
  }
  sqlite3_busy_timeout(db_, busyMilliseconds_);
  writable_ = true;
}

void PreferenceStore::CannotWrite(int code, const std::string& detail) {
  writable_ = false;
  locked_ = false;
  const std::string why = detail.empty() ? "" : " (" + detail + ")";
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      locked_ = true;
      return KeepInMemory("it is locked by another program" + why + "; trying again at the next save");
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return KeepInMemory("it is read-only" + why);
    case SQLITE_FULL:
      return KeepInMemory("the disk is full" + why);
    default:
      return KeepInMemory("it cannot be written" + (detail.empty() ? "" : ": " + detail));
  }
}

void PreferenceStore::KeepInMemory(std::string why) {
  writable_ = false;
  // A try again that meets the same lock has nothing new to say.
  if (why == cannotSave_) return;
  cannotSave_ = std::move(why);
  Log::Error("preferences: " + (file_.empty() ? "" : file_.string() + ": ") + "progress cannot be saved, " +
             cannotSave_);
}

void PreferenceStore::TryAgain(int busyMilliseconds) {
  sqlite3_close(db_);
  db_ = nullptr;
  Open(busyMilliseconds);
  if (!writable_) return;
  // All that waited in one transaction: the file gets the run's values together or not at all.
  bool written = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = unsaved_.begin(); written && it != unsaved_.end(); ++it)
    written = Write(it->first, it->second) == SQLITE_DONE;
  if (written) written = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!written) {
    const int code = sqlite3_extended_errcode(db_);
    const std::string detail = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return CannotWrite(code, detail);
  }
  unsaved_.clear();
  locked_ = false;
  cannotSave_.clear();
  Log::Info("preferences: " + file_.string() + ": no longer locked, progress saved");
}

PreferenceStore::~PreferenceStore() {
  // The last chance for what waited on another program's lock, with the whole wait.
  if (locked_ && !unsaved_.empty()) {
    TryAgain(busyMilliseconds_);
    if (locked_) KeepInMemory("it is still locked by another program as the game ends");
  }
  sqlite3_close(db_);
}

std::filesystem::path PreferenceStore::DefaultFile() {
  std::filesystem::path folder = GameFolder(UserFolder::Data);
  return folder.empty() ? folder : folder / "prefs.sqlite";
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  Statement s(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!s.stmt) return std::nullopt;
  s.Bind(1, key);
  if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
  int size = sqlite3_column_bytes(s.stmt, 0);
  return std::string(text ? text : "", static_cast<size_t>(size));
}

void PreferenceStore::Put(std::string_view key, std::optional<std::string_view> value) {
  if (writable_) {
    if (Write(key, value) == SQLITE_DONE) return;
    // A disk that filled up, a file made read-only or a lock held past the wait meanwhile.
    const int code = sqlite3_extended_errcode(db_);
    const std::string detail = sqlite3_errmsg(db_);
    unsaved_.insert_or_assign(std::string(key), value);
    return CannotWrite(code, detail);
  }
  unsaved_.insert_or_assign(std::string(key), value);
  if (locked_) TryAgain(std::min(kRetryMilliseconds, busyMilliseconds_));
}

int PreferenceStore::Write(std::string_view key, std::optional<std::string_view> value) {
  Statement s(db_, value ? "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value"
                         : "DELETE FROM prefs WHERE key = ?1");
  if (!s.stmt) return sqlite3_extended_errcode(db_);
  s.Bind(1, key);
  if (value) s.Bind(2, *value);
  return sqlite3_step(s.stmt);
}

}  // namespace host
