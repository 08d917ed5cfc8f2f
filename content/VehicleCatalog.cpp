/*
 * Keeps one vehicle list per engine. Of looks among the engine's services first and calls Load
 * only when none is there. Load takes the file's vehicles whole or not at all, never mixing them
 * with the built-in ones.
 */
#include "content/VehicleCatalog.h"

#include <memory>

#include "content/ContentFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace content {

std::filesystem::path VehicleCatalog::File() { return ContentFolder() / "vehicles.json"; }

VehicleCatalog VehicleCatalog::Load(const std::filesystem::path& file, engine::Log& log) {
  VehicleFileResult r = LoadVehicleFile(file);
  if (r.vehicles) return {std::move(*r.vehicles), true};
  for (const std::string& e : r.errors) log.Error(e);
  log.Error("Vehicles: " + file.string() + " has " + std::to_string(r.errors.size()) +
            " problem(s); playing with the built-in vehicles");
  VehicleFileResult builtIn = ParseVehicleFile(BuiltInVehicleText(), "built-in vehicles.json");
  for (const std::string& e : builtIn.errors) log.Error(e);
  return {builtIn.vehicles ? std::move(*builtIn.vehicles) : std::vector<VehicleEntry>{}, false};
}

const VehicleCatalog& VehicleCatalog::Of(engine::Engine& e) {
  if (const VehicleCatalog* c = e.services().Get<VehicleCatalog>()) return *c;
  auto owned = std::make_unique<VehicleCatalog>(Load(File(), e.log()));
  // Taken before the move, which leaves owned null; the catalog itself stays at the same heap
  // address.
  const VehicleCatalog& c = *owned;
  e.services().Own(std::move(owned));
  return c;
}

}  // namespace content
