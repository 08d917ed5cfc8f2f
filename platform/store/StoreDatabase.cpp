#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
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

// Another process (a debug viewer, a backup tool) may hold the write lock
// briefly; waiting longer than this would stall the frame that writes.
constexpr int kBusyTimeoutMs = 200;

// Each small write adds a 4 KB page to the write-ahead log, which SQLite
// folds into the file every 1000 pages (4 MB) by default. Folded in every
// 256 pages, it needs at most about 1 MB, and is cut back to that after a
// large transaction. Folding in more often would cost a sync of the file
// every few writes (about 12 ms each on a desktop disk). Where even 1 MB is
// not free, a write that finds the disk full folds the log in at once and
// tries again (see Write).
constexpr const char* kWalPolicy = "PRAGMA wal_autocheckpoint=256; PRAGMA journal_size_limit=1048576";

// What every SQLite database file starts with.
constexpr char kSqliteHeader[] = "SQLite format 3";  // with its NUL, 16 bytes

// A file that exists and has bytes but is no database (SQLite would take a
// file shorter than its header for an empty database and write over it).
std::optional<std::string> NotADatabase(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size == 0) return std::nullopt;
  char head[sizeof kSqliteHeader] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(head, sizeof head);
  if (in.gcount() == static_cast<std::streamsize>(sizeof head) && std::equal(head, head + sizeof head, kSqliteHeader))
    return std::nullopt;
  return "the file is " + std::to_string(size) + " bytes and not a database (no SQLite header)";
}

// A -wal, -shm or -journal that is not a plain file (a folder, a device) is
// never SQLite's own: with it the store would open and then fail every
// write. It is moved aside, and what was done goes into `note`.
bool MoveOddCompanions(const fs::path& file, std::string& note, std::string& error) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file;
    companion += suffix;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(companion, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) continue;
    const auto movedTo = MoveAsideOne(companion, error);
    if (!movedTo) return false;
    if (!note.empty()) note += "; ";
    note += companion.string() + " was not a plain file; moved aside to " + movedTo->string();
  }
  return true;
}

// A file: URI for the path, with the characters a URI gives meaning escaped.
std::string FileUri(const fs::path& file, const char* query) {
  std::string uri = "file:";
  for (const char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + query;
}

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

// Every row of prefs into result (rows it can read, a count of the others).
int ReadRows(sqlite3* db, OpenResult& result) {
  return Query(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
    std::pair<std::string, StoreValue> row;
    if (ReadRow(s, row)) {
      result.rows.push_back(std::move(row));
    } else {
      ++result.skippedRows;
    }
  });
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
  if (auto problem = NotADatabase(file)) return WrongShape(*problem);
  std::string companionNote, companionError;
  if (!MoveOddCompanions(file, companionNote, companionError)) return Fail(nullptr, SQLITE_CANTOPEN, companionError);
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
  result.note = companionNote;
  std::string mode;
  rc = Query(db.get(), "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  if (mode != "wal") {
    // Still safe against a killed process (the rollback journal covers it),
    // only slower; worth a line because it usually means an odd filesystem.
    if (!result.note.empty()) result.note += "; ";
    result.note += "Key-value store " + file.string() + " runs without a write-ahead log (mode " + mode + ")";
  }
  // In WAL mode NORMAL syncs only at checkpoints: a killed process loses
  // nothing, a power cut may lose the last writes but never corrupts the file.
  if ((rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_exec(db.get(), kWalPolicy, nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return Fail(db.get(), rc);
  }
  // Taking the write lock proves writes can work at all (the shared-memory
  // index can be made, the file is not read-only underneath); another
  // process holding the lock just now is no reason to give up.
  rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) return Fail(db.get(), rc);

  rc = ReadRows(db.get(), result);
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

OpenResult StoreDatabase::ReadOnly(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return Fail(nullptr, SQLITE_CANTOPEN, "there is no store file to read");
  OpenResult result = Fail(nullptr, SQLITE_CANTOPEN, "the file cannot be read");
  // A plain read-only open sees writes still in the log; where even that
  // needs files it cannot create, an immutable open reads the main file.
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = FileUri(file, query);
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK || !db) continue;
    std::string shapeProblem = CheckShape(db.get(), rc);
    if (rc != SQLITE_OK || !shapeProblem.empty()) {
      result = shapeProblem.empty() ? Fail(db.get(), rc) : WrongShape(shapeProblem);
      continue;
    }
    OpenResult read;
    if ((rc = ReadRows(db.get(), read)) != SQLITE_OK) {
      result = Fail(db.get(), rc);
      continue;
    }
    read.status = OpenStatus::Ready;
    return read;
  }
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
  if (Step(s)) return true;
  // A full disk: most often only the log has no room to grow, while the
  // pages it holds fit back into the file. Folding it in (and cutting it to
  // nothing) makes that room; the bindings survive the statement's reset.
  if ((lastRc_ & 0xff) != SQLITE_FULL || !sqlite3_get_autocommit(db_.get())) return false;
  const std::string fullError = lastError_;
  if (!Checkpoint()) {
    lastError_ = fullError;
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
  lastRc_ = rc;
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

namespace {

// A free "<name>.corrupt-YYYYMMDD-HHMMSS[-N]" beside path.
std::optional<fs::path> AsideName(const fs::path& path, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  fs::path base = path;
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
  return target;
}

}  // namespace

std::optional<fs::path> MoveAsideOne(const fs::path& path, std::string& error) {
  auto target = AsideName(path, error);
  if (!target) return std::nullopt;
  std::error_code ec;
  fs::rename(path, *target, ec);
  if (ec) {
    error = "cannot move " + path.string() + " aside: " + ec.message();
    return std::nullopt;
  }
  return target;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const auto found = AsideName(file, error);
  if (!found) return std::nullopt;
  const fs::path& target = *found;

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
