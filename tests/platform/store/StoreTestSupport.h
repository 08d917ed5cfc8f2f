#pragma once

// Shared helpers for the key-value store tests: a private scratch folder, a
// log sink that records lines, and direct SQLite access to inspect or forge
// store files behind the store's back.

#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace store_test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "curb_store_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

struct LogLine {
  bool isError;
  std::string text;
};

// Records every line; the store may outlive a single Open() call, so the
// lines live behind a shared pointer the sink keeps alive.
class CapturedLog {
 public:
  engine::LogSink sink() const {
    return [lines = lines_](bool isError, const std::string& text) { lines->push_back({isError, text}); };
  }
  const std::vector<LogLine>& lines() const { return *lines_; }
  std::size_t errors() const {
    std::size_t n = 0;
    for (const LogLine& l : *lines_) n += l.isError ? 1 : 0;
    return n;
  }

 private:
  std::shared_ptr<std::vector<LogLine>> lines_ = std::make_shared<std::vector<LogLine>>();
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs one or more statements on a raw connection; returns the first column
// of the last row produced, or "error: <message>".
inline std::string RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string last;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    last = std::string("error: ") + sqlite3_errmsg(db);
  } else {
    auto onRow = [](void* out, int columns, char** values, char**) {
      *static_cast<std::string*>(out) = columns > 0 && values[0] ? values[0] : "NULL";
      return 0;
    };
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), onRow, &last, &message) != SQLITE_OK) {
      last = std::string("error: ") + (message ? message : "?");
    }
    sqlite3_free(message);
  }
  sqlite3_close(db);
  return last;
}

}  // namespace store_test
