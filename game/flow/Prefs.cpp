/*
 * Hands out the engine's key-value store, or logs an error and gives the engine an in-memory one.
 */
#include "game/flow/Prefs.h"

#include "platform/core/Engine.h"

namespace game {

engine::KeyValueStore& Prefs(engine::Engine& e) {
  if (auto* s = e.services().Get<engine::KeyValueStore>()) return *s;
  e.log().Error("No key-value store was provided; progress of this run will not be kept");
  auto mem = engine::KeyValueStore::InMemory();
  // Taken before the move, which empties mem.
  engine::KeyValueStore& ref = *mem;
  e.services().Own(std::move(mem));
  return ref;
}

}  // namespace game
