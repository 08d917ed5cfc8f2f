/*
 * Play stores the state name and counts the entry, so replaying the current state still counts.
 */
#include "platform/ui/Animator.h"

namespace engine {

const OperationTable* Animator::operations() const {
  static const OperationTable t = OperationsOf<Animator>().Add("Play", &Animator::Play).Build();
  return &t;
}

void Animator::Play(std::string_view state) {
  state_ = state;
  ++played_;
}

}  // namespace engine
