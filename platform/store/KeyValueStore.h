#pragma once

// Typed preferences (volume, last game mode, best laps...) kept in a small
// SQLite file. Reads are served from memory so gameplay code may query them
// every frame; writes go to disk immediately so a crash or a killed process
// never loses a setting the player already changed.
//
// Not thread-safe: one store belongs to one thread (normally the main loop).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

// Receives one finished line per event; isError marks lines the player or a
// tester should notice (settings will not persist, a write was lost...).
using LogSink = std::function<void(bool isError, const std::string& line)>;

// The numbers are written into the store file, so they must never change.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

std::string_view TypeName(ValueType type) noexcept;

using StoreValue = std::variant<int, float, std::string>;

// One row of the debug dump. Floats are printed in their shortest form that
// reads back to the same 32-bit value.
struct StoreEntry {
  std::string key;
  ValueType type;
  std::string value;

  bool operator==(const StoreEntry&) const = default;
};

namespace store_detail {
class StoreDatabase;
}

class KeyValueStore {
 public:
  // Never throws and never returns null. When the file cannot be used the
  // store still works, in memory only, and the reason is logged as an error.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                             LogSink log) noexcept;
  // Nothing is ever written anywhere; Save() reports false.
  static std::unique_ptr<KeyValueStore> InMemory(LogSink log = {}) noexcept;

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key that is absent or holds another type yields def; def is not stored.
  int GetInt(std::string_view key, int def = 0) const noexcept;
  float GetFloat(std::string_view key, float def = 0.f) const noexcept;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const noexcept;

  // Writing a value of another type replaces both the value and its type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Raises (or lowers) the int under key, read with def, by delta and stores
  // it; the sum stops at the ends of the int range rather than wrapping.
  // Returns the stored value.
  int AddInt(std::string_view key, int delta, int def = 0);
  void DeleteAll();

  // Writes are already on disk when Set* returns; Save() retries any write
  // that failed and folds the write-ahead log into the main file. True only
  // if everything in memory is now in the file.
  bool Save();

  // One short sentence for the player when progress is not being kept (the
  // folder is read-only, the disk is full, the file was set aside); empty
  // while all is well. Once set it stays for the session, so it is shown once.
  const std::string& playerNotice() const noexcept { return notice_; }
  // Keys changed in memory that the file does not have yet.
  std::size_t pendingWrites() const noexcept { return pending_.size() + (erasePending_ ? 1 : 0); }

  std::vector<StoreEntry> Entries() const;  // sorted by key
  bool persistent() const noexcept { return db_ != nullptr; }
  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  struct KeyHash {
    using is_transparent = void;  // lets find() take a string_view as is
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Cache = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;

  KeyValueStore(std::filesystem::path path, LogSink log);
  const StoreValue* Find(std::string_view key) const noexcept;
  StoreValue& Slot(std::string_view key);
  void Persist(std::string_view key, const StoreValue& value);
  void AfterWrite(bool ok, std::string_view what);
  bool CatchUp(std::size_t maxRows);
  void Log(bool isError, const std::string& line) const noexcept;
  void Notice(std::string text);

  std::filesystem::path path_;
  LogSink log_;
  Cache cache_;
  std::unique_ptr<store_detail::StoreDatabase> db_;
  // What the file lacks after failed writes: the keys this process changed
  // (written back row by row, so rows other programs wrote, or that this
  // build cannot read, are never touched) and a DeleteAll() not yet done.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> pending_;
  bool erasePending_ = false;
  int failedWrites_ = 0;  // in the current run of failures, for the log
  std::string notice_;
};

}  // namespace engine
