/*
 * Lists the roads folder once and registers a lazy loader for each .json entry; a file's contents
 * are read only when its loader runs.
 */
#include "content/RoadFiles.h"

#include <filesystem>
#include <system_error>

#include "content/ContentFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/traffic/RoadFile.h"

namespace content {

void RegisterRoadFiles(engine::Engine& e) {
  // With an error code, opening a missing folder yields an empty listing instead of an exception,
  // so no networks are registered.
  std::error_code ec;
  std::filesystem::path folder = ContentFolder() / "roads";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = "roads/" + entry.path().filename().string();
    engine::Log* log = &e.log();  // the engine's, which outlives its resources
    e.resources().AddLazy<engine::RoadNetwork>(name, [path = entry.path().string(), name, log] {
      engine::RoadFileResult r = engine::ReadRoadFile(path, name);
      for (const std::string& line : r.errors) log->Error(line);
      return r.network;
    });
  }
}

}  // namespace content
