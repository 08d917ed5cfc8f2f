#pragma once
// The share button: writes a picture of the game to "shared img.png" in the
// cache folder and hands it to the share sheet with the store link. A share
// that went through counts toward the "ShareLink" goal.

#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
struct Texture;
}

namespace game {

class ShareButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kFileName = "shared img.png";
  static constexpr std::string_view kSubject = "Curbster";
  static constexpr std::string_view kTextLead = "Curbster ";

  std::shared_ptr<const engine::Texture> tex_;  // scene-set: the picture shared

  std::string_view typeName() const override { return "ShareButton"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;

  void OnShareButtonPressed();
  engine::Coroutine TakeSSAndShare();

 private:
  bool WriteAndShare();
};

}  // namespace game
