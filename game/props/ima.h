#pragma once
// A marker scenes place on objects; it does nothing.

#include "platform/core/Behaviour.h"

namespace game {

class ima : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "ima"; }
};

}  // namespace game
