#pragma once
// Plays the click and the cash sound on its own audio source, for buttons
// and events of a scene that want them.

#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kCashClip = "cash";

  std::shared_ptr<const engine::AudioClip> clickSound;   // scene-set; "ClickSound" after creation
  std::shared_ptr<const engine::AudioClip> collectCash;  // present, not used: "cash" is loaded by name
  engine::Ref<engine::AudioSource> audioSource;           // its own, found at creation

  std::string_view typeName() const override { return "SoundManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void ClickSound();
  void CollectCash();
};

}  // namespace game
