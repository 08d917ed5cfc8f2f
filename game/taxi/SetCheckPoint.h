#pragma once
// A level-authoring tool on a taxi location set: SetValue writes the world
// position of every location's parking spot (the parkingPosition of the
// CheckPoint on each child's first child), one "(x, y, z)" line each in the
// children's order, to the export file, then reads the file back as the text
// resource "test" and logs it. No game flow calls it.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class SetCheckPoint : public engine::Behaviour {
 public:
  static constexpr std::string_view kResource = "test";

  // Scene-set: where the export goes, relative to the working folder.
  std::string exportFile = "Assets/Resources/test.txt";

  std::string_view typeName() const override { return "SetCheckPoint"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;

  void SetValue();

  // One line of the export: "(1.00, 0.00, -2.50)".
  static std::string VectorText(engine::Vec3 v);
};

}  // namespace game
