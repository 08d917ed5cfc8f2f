#pragma once
// The trigger of one ring of a ring level, on the ring's first child, which
// the level controller names by the ring's place in the driving order ("0",
// "1", ...). Any touch plays the ring's sound; the player's car collects the
// ring only when it is the next one due, and the ring then disappears.

#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"

namespace engine {
class AudioSource;
}

namespace game {

class LevelManager;

class PickUp : public engine::Behaviour {
 public:
  static constexpr std::string_view kTag = "PickUp";  // marks the ring to drive through next
  // The glow of the ring due next (123, 255, 132 of 255).
  static constexpr engine::Color kNextRing{123 / 255.f, 255 / 255.f, 132 / 255.f, 1};

  engine::Ref<LevelManager> _LevelManager;
  engine::Ref<engine::AudioSource> _audio;
  // The ring's light colour, mirrored into its mesh's material when it has one.
  engine::Color light = engine::Color::White();

  std::string_view typeName() const override { return "PickUp"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnTriggerEnter(const engine::Contact& other) override;
};

}  // namespace game
