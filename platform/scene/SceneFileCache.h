#pragma once
// Parsed scene files kept between builds of a scene: a scene that loads
// again (a restart, the next level) reads its file once, and reads it anew
// only when the file changed on disk (its size or modification time), so a
// designer's edit and F5 still see the new text. One per engine, kept as a
// service the scene reader makes on first use.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/serial/Json.h"

namespace engine {

class SceneFileCache {
 public:
  struct Entry {
    std::shared_ptr<const json::Value> doc;  // null when the text did not parse
    std::string error;                       // why it did not read or parse, "LINE: message" for parse errors
    int errorLine = 0;
  };
  // The document of `file`, read and parsed when it is new or has changed.
  const Entry& Get(const std::filesystem::path& file);

 private:
  struct Slot {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    Entry entry;
  };
  std::map<std::string, Slot> slots_;
};

}  // namespace engine
