#pragma once
// What level markers create: the parking bay (two sensors, four lights,
// kerbs), the parked cars, and one prop per prop type.

#include <vector>

#include "game/levels/GameHandler.h"

namespace engine {
class Resources;
struct Template;
}  // namespace engine

namespace content {

struct LevelTemplates {
  const engine::Template* parkingPlace = nullptr;
  std::vector<const engine::Template*> idealVehicle;
  std::vector<game::GameHandler::Props> props;  // indexed by prop type - 1

  // Registers the templates on first use; later calls return the same ones.
  static LevelTemplates Register(engine::Resources& r);
};

}  // namespace content
