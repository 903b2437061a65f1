#include "platform/host/PreferenceStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

#include "platform/host/Log.h"

namespace host {
namespace {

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
};

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : file_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    Log::Error("preferences: cannot open " + file.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    sqlite3_open(":memory:", &db_);
  }
  // Full sync: a committed value is on disk before SetString returns.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
               nullptr, nullptr);
}

PreferenceStore::~PreferenceStore() {
  sqlite3_close(db_);
}

std::filesystem::path PreferenceStore::DefaultFile() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "skirmish" / "prefs.sqlite";
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
  Statement s(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!s.stmt) return std::nullopt;
  s.Bind(1, key);
  if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
  int size = sqlite3_column_bytes(s.stmt, 0);
  return std::string(text ? text : "", static_cast<size_t>(size));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto value = Get(key);
  return value ? *value : std::string(fallback);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Statement s(db_,
              "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!s.stmt) return;
  s.Bind(1, key);
  s.Bind(2, value);
  if (sqlite3_step(s.stmt) != SQLITE_DONE)
    Log::Error("preferences: cannot write " + std::string(key) + ": " + sqlite3_errmsg(db_));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Statement s(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!s.stmt) return;
  s.Bind(1, key);
  sqlite3_step(s.stmt);
}

}  // namespace host
