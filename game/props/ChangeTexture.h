#pragma once
// Dresses a level differently on odd levels: at creation, when the stored
// level number is odd, every listed renderer takes the alternative
// material; even levels (and a store with no level yet) keep the scene's.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ChangeTexture : public engine::Behaviour {
 public:
  // Scene-set.
  std::vector<engine::Ref<engine::MeshRenderer>> renaders;
  // None when the scene gives none (or a broken one, which is reported):
  // the scene's materials then stay on odd levels too.
  std::optional<engine::Material> metrtail_;

  std::string_view typeName() const override { return "ChangeTexture"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
};

}  // namespace game
