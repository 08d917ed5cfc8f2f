#pragma once
// The vehicles this engine plays with: content/vehicles.json (under the
// content folder, so CURBSTER_CONTENT points it at a designer's copy), read
// once per engine. A file that is missing or does not validate has every
// problem logged as "FILE:LINE: message", and the game plays on with the
// copy of the shipped file built into it.

#include <filesystem>
#include <vector>

#include "content/VehicleFile.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace content {

struct VehicleCatalog {
  std::vector<VehicleEntry> vehicles;  // in the showroom's order
  bool fromFile = false;               // false: the built-in copy

  static std::filesystem::path File();  // the vehicle file the game reads
  static VehicleCatalog Load(const std::filesystem::path& file, engine::Log& log);
  // Loaded on first use and kept by the engine's services.
  static const VehicleCatalog& Of(engine::Engine& e);
};

}  // namespace content
