#pragma once
// Marks a child object as the visible wheel of one of the car's wheels (by
// index into VehicleSettings::wheels). The controller poses it every frame:
// down the suspension, turned by the steering, spun by the road.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {

class VehicleWheel : public Behaviour {
 public:
  explicit VehicleWheel(int wheelIndex = 0) : index(wheelIndex) {}
  std::string_view typeName() const override { return "VehicleWheel"; }
  const FieldTable* fields() const override;
  int index;
};

}  // namespace engine
