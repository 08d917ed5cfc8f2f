#pragma once
// On a button that offers a rewarded ad: keeps it pressable only while a
// rewarded ad is loaded, checked at the end of every frame.

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class VideoAdsButton : public engine::Behaviour {
 public:
  // Scene-set; when left empty, the button on this object.
  engine::Ref<engine::Button> btn;

  std::string_view typeName() const override { return "VideoAdsButton"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;

  engine::Coroutine HasVideoAds();

 private:
  engine::CoroutineHandle polling_;
};

}  // namespace game
