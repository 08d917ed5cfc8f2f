#pragma once
// Applies the stored settings when a scene starts: music volume on this
// object's audio source, the global sound volume, the reflection source,
// the quality preset and the sun's shadows.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class ChangeShadows : public engine::Behaviour {
 public:
  static constexpr float kFirstMusicVolume = 0.07f;  // quiet music on an empty store

  bool isMainMenu = false;  // scene-set

  std::string_view typeName() const override { return "ChangeShadows"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void SoundStatus();
  void QualitySettings();
  void ShadowChangeOn();
  void ShadowChangeOff();
};

}  // namespace game
