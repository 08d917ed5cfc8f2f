/*
 * Adds up frame time from enabling and switches each light on once its threshold in kOnAfter has
 * passed.
 */
#include "game/levels/PrakingLightsEffects.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

void PrakingLightsEffects::Update() {
  // The field named time hides the inherited time(), so the clock is reached through the engine.
  time += this->engine().time().deltaTime;
  // Bounded by the four thresholds as well as by the list. At 1.5 s lights 0 and 1 are on, while
  // light 2 waits until 2.0 s has passed.
  for (size_t i = 0; i < 4 && i < lights.size(); ++i)
    if (time > kOnAfter[i] && lights[i]) lights[i]->SetActive(true);
}

void PrakingLightsEffects::OnDisable() {
  for (auto& l : lights)
    if (l) l->SetActive(false);
}

const engine::FieldTable* PrakingLightsEffects::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<PrakingLightsEffects>()
                                              .Add("lights", &PrakingLightsEffects::lights)
                                              .Add("timeValue", &PrakingLightsEffects::timeValue)
                                              .Build();
  return &table;
}

}  // namespace game
