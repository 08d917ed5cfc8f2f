#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <type_traits>

namespace engine::store_detail {

void DbClose::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
void StmtFinalize::operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }

namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID keeps the rows in the key's own b-tree, so a write touches one
// tree instead of a table plus its primary-key index.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Another process (a second game instance, a debug viewer) may hold the write
// lock briefly; waiting longer than this would stall the frame that writes.
constexpr int kBusyTimeoutMs = 200;

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;  // strip the extended-code bits
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Messages from SQLite and quick_check can span lines; the log wants one.
std::string OneLine(std::string text) {
  constexpr std::size_t kMaxChars = 300;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > kMaxChars) text.replace(kMaxChars, std::string::npos, "...");
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
              : std::string();
}

// sqlite3_bind_text binds SQL NULL for a null pointer, which an empty
// string_view may carry; the empty text must stay empty text.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "",
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

// Runs a query and hands each row to onRow; returns the SQLite result code.
template <class OnRow>
int Query(sqlite3* db, const char* sql, OnRow&& onRow) {
  int rc = SQLITE_OK;
  Statement stmt = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult Fail(sqlite3* db, int rc, std::string reason = {}) {
  OpenResult result;
  result.status = IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  result.reason = OneLine(reason.empty() ? std::string(sqlite3_errmsg(db)) : std::move(reason));
  return result;
}

OpenResult WrongShape(std::string reason) {
  OpenResult result;
  result.status = OpenStatus::Corrupt;
  result.reason = OneLine(std::move(reason));
  return result;
}

// An empty database is accepted (first run); anything else must be exactly
// our table, so a foreign file is never mixed into and no trigger or view can
// change what our statements do.
std::string CheckShape(sqlite3* db, int& rc) {
  std::string problem;
  bool havePrefs = false;
  rc = Query(db, "SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* s) {
    const std::string type = ColumnText(s, 0);
    const std::string name = ColumnText(s, 1);
    if (type == "table" && name == "prefs") {
      havePrefs = true;
    } else if (problem.empty()) {
      problem = "it holds " + type + " '" + name + "', which a key-value store never has";
    }
  });
  if (rc != SQLITE_OK || !problem.empty() || !havePrefs) return problem;

  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int pk;
  };
  constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  std::size_t seen = 0;
  rc = Query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
             [&](sqlite3_stmt* s) {
               const bool matches = seen < std::size(kExpected) &&
                                    ColumnText(s, 0) == kExpected[seen].name &&
                                    ColumnText(s, 1) == kExpected[seen].type &&
                                    sqlite3_column_int(s, 2) == kExpected[seen].notNull &&
                                    sqlite3_column_int(s, 3) == kExpected[seen].pk;
               if (!matches && problem.empty()) {
                 problem = "table prefs does not have the columns (key, type, value)";
               }
               ++seen;
             });
  if (rc == SQLITE_OK && problem.empty() && seen != std::size(kExpected)) {
    problem = "table prefs does not have the columns (key, type, value)";
  }
  return problem;
}

// Returns false for a row this build cannot interpret (hand-edited file, or a
// value type added by a later version of the game).
bool ReadRow(sqlite3_stmt* s, std::pair<std::string, StoreValue>& row) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
  row.first = ColumnText(s, 0);
  const sqlite3_int64 n = sqlite3_column_int64(s, 2);
  const int storage = sqlite3_column_type(s, 2);
  switch (static_cast<ValueType>(sqlite3_column_int(s, 1))) {
    case ValueType::Int:
      if (storage != SQLITE_INTEGER || n < INT32_MIN || n > INT32_MAX) return false;
      row.second = static_cast<int>(n);
      return true;
    case ValueType::Float:
      if (storage != SQLITE_INTEGER || n < 0 || n > UINT32_MAX) return false;
      row.second = std::bit_cast<float>(static_cast<std::uint32_t>(n));
      return true;
    case ValueType::String:
      if (storage != SQLITE_TEXT) return false;
      row.second = ColumnText(s, 2);
      return true;
  }
  return false;
}

bool Taken(const fs::path& candidate) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec;
    fs::path p = candidate;
    p += suffix;
    // symlink_status so that a dangling link still counts as taken
    if (fs::exists(fs::symlink_status(p, ec))) return true;
  }
  return false;
}

}  // namespace

OpenResult StoreDatabase::Open(const fs::path& file) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbHandle db(raw);  // sqlite3_open_v2 hands out a handle even when it fails
  if (!db) return Fail(nullptr, SQLITE_NOMEM, "out of memory");
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return Fail(db.get(), SQLITE_READONLY, "the file is read-only");
  }
  // Until the file has passed the checks, closing must not checkpoint a
  // leftover write-ahead log into it: a damaged file is moved aside untouched.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  std::string firstCheckLine;
  rc = Query(db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    if (firstCheckLine.empty()) firstCheckLine = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  if (firstCheckLine != "ok") return WrongShape("integrity check failed: " + firstCheckLine);

  const std::string shapeProblem = CheckShape(db.get(), rc);
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  if (!shapeProblem.empty()) return WrongShape(shapeProblem);

  OpenResult result;
  std::string mode;
  rc = Query(db.get(), "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  if (mode != "wal") {
    // Still safe against a killed process (the rollback journal covers it),
    // only slower; worth a line because it usually means an odd filesystem.
    result.note = "Key-value store " + file.string() + " runs without a write-ahead log (mode " +
                  mode + ")";
  }
  // In WAL mode NORMAL syncs only at checkpoints: a killed process loses
  // nothing, a power cut may lose the last writes but never corrupts the file.
  if ((rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return Fail(db.get(), rc);
  }

  rc = Query(db.get(), "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
    std::pair<std::string, StoreValue> row;
    if (ReadRow(s, row)) {
      result.rows.push_back(std::move(row));
    } else {
      ++result.skippedRows;
    }
  });
  if (rc != SQLITE_OK) return Fail(db.get(), rc);

  std::unique_ptr<StoreDatabase> store(new StoreDatabase(std::move(db)));
  sqlite3* handle = store->db_.get();
  store->upsert_ = Prepare(handle, kUpsert, rc);
  if (rc == SQLITE_OK) store->eraseAll_ = Prepare(handle, "DELETE FROM prefs", rc);
  if (rc != SQLITE_OK) return Fail(handle, rc);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  result.status = OpenStatus::Ready;
  result.db = std::move(store);
  return result;
}

bool StoreDatabase::Write(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* s = upsert_.get();
  int rc = BindText(s, 1, key);
  if (rc == SQLITE_OK) {
    rc = std::visit(
        [s](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) {
            sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
            return sqlite3_bind_int(s, 3, v);
          } else if constexpr (std::is_same_v<T, float>) {
            // The bit pattern, not a REAL: SQLite turns NaN into NULL, and
            // this keeps every float (NaN payloads, -0) exactly as written.
            sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
            return sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(v));
          } else {
            sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
            return BindText(s, 3, v);
          }
        },
        value);
  }
  if (rc != SQLITE_OK) {
    lastError_ = sqlite3_errstr(rc);
    sqlite3_reset(s);
    return false;
  }
  return Step(s);
}

bool StoreDatabase::EraseAll() { return Step(eraseAll_.get()); }

bool StoreDatabase::Begin() { return Exec("BEGIN IMMEDIATE"); }
bool StoreDatabase::Commit() { return Exec("COMMIT"); }

void StoreDatabase::Rollback() noexcept {
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool StoreDatabase::Checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  lastError_ = OneLine(sqlite3_errmsg(db_.get()));
  return false;
}

bool StoreDatabase::Step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) lastError_ = OneLine(sqlite3_errmsg(db_.get()));
  sqlite3_reset(stmt);
  return ok;
}

bool StoreDatabase::Exec(const char* sql) {
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  lastError_ = OneLine(sqlite3_errmsg(db_.get()));
  return false;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  fs::path base = file;
  base += ".corrupt-";
  base += stamp;
  fs::path target = base;
  // More than a handful per second would mean a crash loop; stop well before
  // filling the folder.
  constexpr int kMaxCounter = 100;
  for (int n = 2; Taken(target); ++n) {
    if (n > kMaxCounter) {
      error = "too many earlier copies named " + base.string() + "-N";
      return std::nullopt;
    }
    target = base;
    target += "-";
    target += std::to_string(n);
  }

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // The companions belong to the damaged file; a -wal left behind would be
  // replayed into the fresh store.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path from = file;
    from += suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::path to = target;
    to += suffix;
    fs::rename(from, to, ec);
    if (ec) {
      error = "moved " + file.string() + " but not " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace engine::store_detail
