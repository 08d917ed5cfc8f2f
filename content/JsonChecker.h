#pragma once
// Reading a designer's JSON file strictly: every problem is collected as
// "FILE:LINE: message" so the designer sees them all at once, an unknown key
// is an error (a typo is never ignored), and values are read by the same
// codecs scene files use. The vehicle file and the ring courses read through
// it; each file format keeps its own keys and rules.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/serial/Json.h"

namespace content {

// Larger files are refused unread: a designer's file is a few kilobytes.
inline constexpr std::size_t kMaxDesignFileBytes = 1024 * 1024;

class JsonChecker {
 public:
  explicit JsonChecker(std::string sourceName) : source_(std::move(sourceName)) {}

  // The document, or nothing with the syntax error recorded.
  std::optional<engine::json::Value> Parse(std::string_view text);
  // A file's text; a missing, unreadable, non-regular or oversized file is
  // recorded as a problem (at line 0), never a crash.
  std::optional<std::string> ReadText(const std::filesystem::path& path);

  // The same message at the same line is kept once (a default merged into
  // every entry would otherwise repeat its problem per entry).
  void Error(int line, const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }
  bool ok() const { return errors_.empty(); }

  // Reports `obj` when it is not an object, and each key of it outside `allowed`.
  bool Object(const engine::json::Value& obj, std::string_view what, const std::vector<std::string_view>& allowed);
  // The member, or null with "WHAT needs KEY" recorded at the object's line.
  const engine::json::Value* Required(const engine::json::Value& obj, std::string_view what, std::string_view key);

  // A value read by its field codec; false with the codec's message recorded.
  template <class T>
  bool Read(const engine::json::Value& v, std::string_view key, T& out) {
    std::string e = engine::FieldCodec<T>::Read(v, out, kPlain);
    if (e.empty()) return true;
    Error(v.line, "\"" + std::string(key) + "\": " + e);
    return false;
  }
  // A number within lo..hi (inclusive), in the field's own units.
  bool Number(const engine::json::Value& v, std::string_view key, float lo, float hi, float& out);

 private:
  // The codecs of plain values (numbers, texts, vectors, colours) never ask
  // for the scene; this context is only ever handed to them.
  struct PlainValues final : engine::FieldContext {
    engine::Engine& engine() const override;
    engine::GameObject* ResolvePath(std::string_view) const override { return nullptr; }
    std::string ClassNameOf(std::type_index) const override { return {}; }
  };
  static const PlainValues kPlain;

  std::string source_;
  std::vector<std::string> errors_;
};

}  // namespace content
