#pragma once
// Plays one clip of a list, chosen uniformly at random, each time its object
// is enabled (a scream when a pedestrian is startled, say).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioChanger : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> screamClips;  // scene-set
  engine::Ref<engine::AudioSource> audioSource;                        // its own

  std::string_view typeName() const override { return "AudioChanger"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

  void RandomClipPLayer();
};

}  // namespace game
