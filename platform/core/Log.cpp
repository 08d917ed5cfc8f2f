/*
 * Stores log lines in a vector whose first element has the running number base_, so numbers stay
 * valid after old lines are dropped.
 */
#include "platform/core/Log.h"

namespace engine {

void Log::Info(std::string text) { Add(std::move(text), false); }
void Log::Error(std::string text) { Add(std::move(text), true); }

void Log::Add(std::string text, bool error) {
  if (echo_) {
    std::fprintf(echo_, "%s%s\n", error ? "ERROR: " : "", text.c_str());
    std::fflush(echo_);
  }
  if (lines_.size() >= kRetain) {
    // Drop the oldest half at once so trimming stays amortised O(1) per line.
    size_t drop = kRetain / 2;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
    base_ += drop;
  }
  lines_.push_back({std::move(text), error, frame_ ? *frame_ : 0});
}

const LogLine* Log::at(uint64_t index) const {
  if (index < base_ || index >= end()) return nullptr;
  return &lines_[index - base_];
}

bool Log::Contains(std::string_view text, uint64_t since) const {
  // A start before the oldest kept line is raised to base_, as the subtraction below would
  // otherwise wrap.
  uint64_t from = since < base_ ? base_ : since;
  for (uint64_t i = from; i < end(); ++i)
    if (lines_[i - base_].text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
