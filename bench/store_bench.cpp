// Cost of one preference write through the store against the cheapest write
// SQLite allows on the same kind of file, and of one cached read.
// Targets: store write <= 2x the raw upsert; cached read well under 1 us.

#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder per benchmark run so file sizes and WAL state start equal.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "curb_store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void StoreSetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::KeyValueStore::Open(dir.path() / "prefs.db", {});
  if (!store->persistent()) {
    state.SkipWithError("store file could not be opened");
    return;
  }
  int value = 0;
  for (auto _ : state) store->SetInt("Volume", ++value);
}
BENCHMARK(StoreSetInt);

// Same schema, pragmas and statement shape as the store, with nothing around it.
void RawSqliteUpsert(benchmark::State& state) {
  ScratchDir dir;
  const std::string file = (dir.path() / "raw.db").string();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  const bool ready =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db,
                         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
                         "SET type = excluded.type, value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
  if (!ready) {
    state.SkipWithError(sqlite3_errmsg(db));
  } else {
    int value = 0;
    for (auto _ : state) {
      sqlite3_bind_text(upsert, 1, "Volume", 6, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, 1);
      sqlite3_bind_int(upsert, 3, ++value);
      if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(upsert);
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(RawSqliteUpsert);

// A realistic settings file holds a few hundred keys; the read must not
// depend on where the key sits.
void StoreGetIntCached(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::KeyValueStore::Open(dir.path() / "prefs.db", {});
  for (int i = 0; i < 300; ++i) store->SetInt("Setting" + std::to_string(i), i);
  store->SetInt("Input.SteeringDeadZonePercent", 7);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Input.SteeringDeadZonePercent", -1));
}
BENCHMARK(StoreGetIntCached);

}  // namespace
