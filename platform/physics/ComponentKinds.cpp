// ComponentKinds: what a component is to the contact code, cached by type.

#include <cstdint>
#include <typeinfo>

#include "PhysicsInternal.h"

namespace engine {

using namespace detail;

ComponentKinds::Kind ComponentKinds::Of(const Component& c) {
  const std::type_info* type = &typeid(c);
  // The low address bits vary little, so they are shifted out; the mask gives a slot from 0 to 63.
  // Types that share a slot overwrite each other and are found again in known_.
  Entry& slot = recent_[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.kind;
  for (const Entry& e : known_)
    if (e.type == type) {
      slot = e;
      return e.kind;
    }
  Kind k = NotBehaviour;
  // A Collider is also a Behaviour, so testing for Behaviour first would make it a listener.
  if (dynamic_cast<const Collider*>(&c)) k = ColliderKind;
  else if (dynamic_cast<const Rigidbody*>(&c)) k = RigidbodyKind;
  else if (dynamic_cast<const Behaviour*>(&c)) k = Listener;
  known_.push_back({type, k});
  slot = known_.back();
  return k;
}

}  // namespace engine
