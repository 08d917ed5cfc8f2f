#pragma once
// Plays named animation states on its object. The engine has no clips
// yet: a state is a name that is entered when played, which is what
// behaviours and tests observe (the state, and how often one was entered).

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  std::string_view typeName() const override { return "Animator"; }
  const OperationTable* operations() const override;

  // Enters `state` from its start, even when it is the current one.
  void Play(std::string_view state);
  const std::string& state() const { return state_; }
  int timesPlayed() const { return played_; }

 private:
  std::string state_;
  int played_ = 0;
};

}  // namespace engine
