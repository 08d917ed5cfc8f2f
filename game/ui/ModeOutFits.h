#pragma once
// Dresses the showroom's driver in a random outfit at creation: one face,
// top, bottom and hair from the model's interchangeable parts, which the
// scene leaves inactive. Parts are only ever shown, never hidden.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

class ModeOutFits : public engine::Behaviour {
 public:
  // Scene-set: the parts of one character model, all inactive in the scene.
  std::vector<engine::Ref<engine::GameObject>> top, bottom, face, hair;

  std::string_view typeName() const override { return "ModeOutFits"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { ChangeOutFits(); }

  void ChangeOutFits();
  void ChangeFace();
  void ChangeTop();
  void ChangeBottom();
  void ChangeHair();

 private:
  void ShowOne(const std::vector<engine::Ref<engine::GameObject>>& parts);
};

}  // namespace game
