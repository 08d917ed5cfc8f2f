#pragma once

// The on-disk half of KeyValueStore. Internal to platform/store: callers use
// KeyValueStore, which keeps SQLite out of its header.

#include "platform/store/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_detail {

struct DbClose {
  void operator()(sqlite3* db) const noexcept;
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* stmt) const noexcept;
};
using DbHandle = std::unique_ptr<sqlite3, DbClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

enum class OpenStatus {
  Ready,
  Corrupt,  // the file exists but is not a readable store: move it aside
  Failed,   // the file may be fine but cannot be used now (permissions, locks)
};

struct OpenResult;

class StoreDatabase {
 public:
  static OpenResult Open(const std::filesystem::path& file);
  // The rows of a store that cannot be opened for writing (read-only folder,
  // full disk), read without creating or changing anything on disk. Ready
  // with rows and no db, or Failed.
  static OpenResult ReadOnly(const std::filesystem::path& file);

  // Each call is one autocommit statement unless inside Begin()/Commit().
  bool Write(std::string_view key, const StoreValue& value);
  bool EraseAll();
  bool Begin();
  bool Commit();
  void Rollback() noexcept;
  // Folds the write-ahead log into the main file and truncates the log.
  bool Checkpoint();

  const std::string& lastError() const noexcept { return lastError_; }

 private:
  explicit StoreDatabase(DbHandle db) : db_(std::move(db)) {}
  bool Step(sqlite3_stmt* stmt);
  bool Exec(const char* sql);

  DbHandle db_;  // declared first so the statements are finalized before it closes
  Statement upsert_;
  Statement eraseAll_;
  std::string lastError_;
  int lastRc_ = 0;  // of the last Step, with its extended bits
};

struct OpenResult {
  OpenStatus status = OpenStatus::Failed;
  std::unique_ptr<StoreDatabase> db;  // set when Ready
  std::string reason;                 // one line, set when not Ready
  std::vector<std::pair<std::string, StoreValue>> rows;
  int skippedRows = 0;  // rows whose type or value this build cannot read
  std::string note;     // worth a log line even though the store is usable
};

// Renames file (and its -wal, -shm and -journal companions, if present) to
// "<name>.corrupt-YYYYMMDD-HHMMSS", adding "-2", "-3"... rather than replacing
// an earlier one. Returns the new name of the main file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);
// The same for a single path (a companion that is a folder, say).
std::optional<std::filesystem::path> MoveAsideOne(const std::filesystem::path& path, std::string& error);

}  // namespace engine::store_detail
