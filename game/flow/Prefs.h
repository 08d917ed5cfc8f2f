#pragma once
// The saved player state as a behaviour reaches it: the key-value store the
// application provided to its engine. Look it up once (Awake), not per frame.

#include "platform/core/Behaviour.h"
#include "platform/store/KeyValueStore.h"

namespace game {

// The application always provides a store; an engine without one (a bare
// test) gets an in-memory store so the game never dereferences null.
engine::KeyValueStore& Prefs(engine::Engine& e);
inline engine::KeyValueStore& Prefs(const engine::Component& c) { return Prefs(c.engine()); }

}  // namespace game
