// PoseChain: the local poses from a transform to its root, to tell whether its
// world pose can have changed.

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

using namespace detail;

bool PoseChain::Same(const Transform& t) const {
  if (!valid_) return false;
  size_t i = 0;
  for (const Transform* x = &t; x; x = x->parent(), ++i) {
    if (i == links_.size()) return false;
    const Link& l = links_[i];
    // NaN never compares equal, so a NaN pose is always re-read (as before).
    if (!(l.pos == x->localPosition() && l.rot == x->localRotation() && l.scale == x->localScale())) return false;
  }
  return i == links_.size();
}

void PoseChain::Record(const Transform& t) {
  links_.clear();
  for (const Transform* x = &t; x; x = x->parent())
    links_.push_back({x->localPosition(), x->localRotation(), x->localScale()});
  valid_ = true;
}

}  // namespace engine
