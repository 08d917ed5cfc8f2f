#pragma once
// The engine log: ordinary and error lines, kept in memory so tests and the
// automation runner can read what was written, optionally echoed to a stream.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
  std::string text;
  bool error = false;
  uint64_t frame = 0;  // engine frame count when written
};

class Log {
 public:
  void Info(std::string text);
  void Error(std::string text);

  // Lines are numbered from 0 since the log was created; old lines are dropped
  // past the retention limit but the numbering carries on.
  uint64_t end() const { return base_ + lines_.size(); }
  uint64_t begin() const { return base_; }
  const LogLine* at(uint64_t index) const;
  // True when a line containing `text` was written at or after line `since`.
  bool Contains(std::string_view text, uint64_t since = 0) const;

  void SetEcho(std::FILE* out) { echo_ = out; }
  void SetFrameSource(const uint64_t* frame) { frame_ = frame; }

 private:
  void Add(std::string text, bool error);

  static constexpr size_t kRetain = 200000;  // lines kept in memory
  std::vector<LogLine> lines_;
  uint64_t base_ = 0;
  std::FILE* echo_ = nullptr;
  const uint64_t* frame_ = nullptr;
};

}  // namespace engine
