#pragma once
// The consent popup of the boot scene: holds the splash and the remote
// settings back until the player has accepted once.

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class Splash;

class ConscentPopup : public engine::Behaviour {
 public:
  static constexpr float kAcceptDelaySeconds = 3;

  // Scene-set.
  engine::Ref<Splash> splash;
  engine::Ref<engine::GameObject> acceptButton;  // hidden until kAcceptDelaySeconds
  engine::Ref<engine::GameObject> vokManager;    // inactive until consent
  std::string privacyPolicyUrl;                  // a build setting

  std::string_view typeName() const override { return "ConscentPopup"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override { InitPopup(); }

  void InitPopup();
  void AcceptButtonEnable();
  void ConscentAccept();
  void PrivacyPolicy();
};

}  // namespace game
