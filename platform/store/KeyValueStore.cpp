#include "platform/store/KeyValueStore.h"

#include "platform/core/Saturating.h"
#include "platform/store/StoreDatabase.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;
using store_detail::OpenStatus;

// Rows of the backlog written with each new write while catching up after
// failures: a few writes drain it once there is room again, and no single
// write (one frame) stalls on thousands of rows. Save() writes all of it.
constexpr std::size_t kCatchUpRowsPerWrite = 16;
using store_detail::StoreDatabase;

std::string_view TypeName(ValueType type) noexcept {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "unknown";
}

KeyValueStore::KeyValueStore(fs::path path, LogSink log)
    : path_(std::move(path)), log_(std::move(log)) {}

KeyValueStore::~KeyValueStore() {
  if (db_ && pendingWrites() > 0 && !CatchUp(SIZE_MAX)) {
    Log(true, "Key-value store " + path_.string() + " is closing with " + std::to_string(pendingWrites()) +
                  " change(s) that could not be written (" + db_->lastError() + "); they are lost");
  }
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory(LogSink log) noexcept {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, std::move(log)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, LogSink log) noexcept {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, std::move(log)));
  const std::string where = "Key-value store " + file.string();
  constexpr const char* memoryOnly = "; settings are kept in memory only and will not persist";
  try {
    if (file.empty()) {
      // SQLite would quietly open a private temporary file for an empty name.
      store->Log(true, std::string("Key-value store has no file name") + memoryOnly);
      store->Notice("Progress is not being saved: there is no data folder.");
      return store;
    }
    const fs::path parent = file.parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
      store->Log(true, where + " cannot be created (" + ec.message() + ")" + memoryOnly);
      store->Notice("Progress is not being saved: the data folder cannot be created.");
      return store;
    }

    store_detail::OpenResult opened = StoreDatabase::Open(file);
    if (opened.status == OpenStatus::Corrupt) {
      std::string moveError;
      const auto movedTo = store_detail::MoveAside(file, moveError);
      if (!movedTo) {
        store->Log(true, where + " could not be read (" + opened.reason + ") nor moved aside (" + moveError +
                             "); it is left untouched" + memoryOnly);
        store->Notice("Progress is not being saved: the saved game cannot be read.");
        return store;
      }
      store->Log(false, where + " could not be read (" + opened.reason + "); moved aside to " +
                            movedTo->string() + ", starting with an empty store");
      store->Notice("The saved game could not be read; it was set aside and a fresh one begins.");
      opened = StoreDatabase::Open(file);
    }
    if (opened.status != OpenStatus::Ready) {
      // A read-only folder, a full disk or a lock can stop writing while the
      // player's progress is still perfectly readable: play with it rather
      // than starting over as if the store were empty.
      store_detail::OpenResult readable = StoreDatabase::ReadOnly(file);
      store->cache_.reserve(readable.rows.size());
      for (auto& [key, value] : readable.rows) store->cache_.emplace(std::move(key), std::move(value));
      if (readable.status == OpenStatus::Ready) {
        store->Log(true, where + " cannot be written (" + opened.reason + "); its " +
                             std::to_string(store->cache_.size()) +
                             " entries are loaded, but changes are kept in memory only and will not persist");
      } else {
        store->Log(true, where + " cannot be opened (" + opened.reason + ")" + memoryOnly);
      }
      store->Notice("Progress is not being saved: the data folder cannot be written.");
      return store;
    }

    store->cache_.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) store->cache_.emplace(std::move(key), std::move(value));
    if (opened.skippedRows > 0) {
      store->Log(false, where + ": ignored " + std::to_string(opened.skippedRows) +
                            " entries of an unknown type or with an unreadable value; they stay in the file "
                            "until DeleteAll()");
    }
    if (!opened.note.empty()) store->Log(false, opened.note);
    store->db_ = std::move(opened.db);
  } catch (const std::exception& e) {
    store->db_.reset();
    store->cache_.clear();
    store->Log(true, where + " cannot be opened (" + e.what() + ")" + memoryOnly);
    store->Notice("Progress is not being saved: the saved game cannot be opened.");
  }
  return store;
}

const StoreValue* KeyValueStore::Find(std::string_view key) const noexcept {
  const auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

int KeyValueStore::GetInt(std::string_view key, int def) const noexcept {
  const StoreValue* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const noexcept {
  const StoreValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  const StoreValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const noexcept { return Find(key) != nullptr; }

StoreValue& KeyValueStore::Slot(std::string_view key) {
  const auto it = cache_.find(key);
  return it != cache_.end() ? it->second : cache_.emplace(std::string(key), StoreValue{}).first->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  StoreValue& slot = Slot(key);
  slot = value;
  Persist(key, slot);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  StoreValue& slot = Slot(key);
  slot = value;
  Persist(key, slot);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  StoreValue& slot = Slot(key);
  if (auto* text = std::get_if<std::string>(&slot)) {
    text->assign(value);  // reuses the existing buffer
  } else {
    slot.emplace<std::string>(value);
  }
  Persist(key, slot);
}

int KeyValueStore::AddInt(std::string_view key, int delta, int def) {
  const int sum = SaturatingAdd(GetInt(key, def), delta);
  SetInt(key, sum);
  return sum;
}

void KeyValueStore::DeleteAll() {
  cache_.clear();
  pending_.clear();
  if (!db_) return;
  erasePending_ = true;
  AfterWrite(CatchUp(kCatchUpRowsPerWrite), "the deletion of all keys");
}

void KeyValueStore::Persist(std::string_view key, const StoreValue& value) {
  if (!db_) return;
  const bool behind = pendingWrites() > 0;
  if (!behind && db_->Write(key, value)) return;  // the usual case builds no message
  pending_.emplace(key);
  // A write that has just failed is not retried at once; a backlog is worked
  // off with this key in it.
  const bool ok = behind && CatchUp(kCatchUpRowsPerWrite);
  std::string quoted = "'";
  quoted.append(key).append("'");
  AfterWrite(ok, quoted);
}

void KeyValueStore::AfterWrite(bool ok, std::string_view what) {
  if (ok) {
    if (failedWrites_ > 0) {
      Log(false, "Key-value store " + path_.string() + " is writable again after " +
                     std::to_string(failedWrites_) + " failed writes; everything is saved");
    }
    failedWrites_ = 0;
    return;
  }
  // One line per run of failures: a full disk would otherwise flood the log
  // once per write.
  if (failedWrites_++ == 0) {
    Log(true, "Key-value store " + path_.string() + " could not save " + std::string(what) + " (" +
                  db_->lastError() + "); keeping it in memory and retrying with the next write");
    Notice("Progress is not being saved right now (" + db_->lastError() + "); it is kept and saved when possible.");
  }
}

// Writes the backlog row by row, each its own small transaction, so a disk
// with room for a few rows takes a few rows instead of failing a rewrite of
// everything. Returns true when nothing is left.
bool KeyValueStore::CatchUp(std::size_t maxRows) {
  if (erasePending_) {
    if (!db_->EraseAll()) return false;
    erasePending_ = false;
  }
  std::size_t written = 0;
  for (auto it = pending_.begin(); it != pending_.end() && written < maxRows; ++written) {
    if (const StoreValue* value = Find(*it); value && !db_->Write(*it, *value)) return false;
    it = pending_.erase(it);
  }
  return pending_.empty();
}

bool KeyValueStore::Save() {
  if (!db_) return false;
  if (pendingWrites() > 0) AfterWrite(CatchUp(SIZE_MAX), "the pending changes");
  if (pendingWrites() > 0) return false;
  if (!db_->Checkpoint()) {
    // The writes are safe in the write-ahead log; only the fold-in is late.
    Log(false, "Key-value store " + path_.string() + " could not checkpoint (" + db_->lastError() +
                   "); all writes are kept in its write-ahead log");
    return false;
  }
  return true;
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
  std::vector<StoreEntry> out;
  out.reserve(cache_.size());
  for (const auto& [key, value] : cache_) {
    StoreEntry& e = out.emplace_back(StoreEntry{key, ValueType::Int, {}});
    if (const int* i = std::get_if<int>(&value)) {
      e.value = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      e.type = ValueType::Float;
      char buf[32];  // the shortest round-trip form of a float is at most 15 chars
      const auto end = std::to_chars(buf, buf + sizeof buf, *f).ptr;
      e.value.assign(buf, end);
    } else {
      e.type = ValueType::String;
      e.value = std::get<std::string>(value);
    }
  }
  std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return out;
}

void KeyValueStore::Notice(std::string text) {
  if (notice_.empty()) notice_ = std::move(text);
}

void KeyValueStore::Log(bool isError, const std::string& line) const noexcept {
  if (!log_) return;
  try {
    log_(isError, line);
  } catch (...) {
    // A failing log sink must not take the store (or the caller) down with it.
  }
}

}  // namespace engine
