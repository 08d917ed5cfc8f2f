// A game-side file reaching into the physics module by the internal header's
// full path. It must not compile: the header stops it.
#include "platform/physics/internal/PhysicsInternal.h"
