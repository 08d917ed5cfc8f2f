#include "game/levels/PrakingLightsEffects.h"

#include "platform/core/Engine.h"

namespace game {

void PrakingLightsEffects::Update() {
  time += this->engine().time().deltaTime;
  for (size_t i = 0; i < 4 && i < lights.size(); ++i)
    if (time > kOnAfter[i] && lights[i]) lights[i]->SetActive(true);
}

void PrakingLightsEffects::OnDisable() {
  for (auto& l : lights)
    if (l) l->SetActive(false);
}

}  // namespace game
