#pragma once
// Scene 0 (content/scenes/boot.json): the consent popup over the splash,
// and the remote-settings manager object that stays inactive until consent
// is given. The paths code and tests rely on.

namespace content {

struct BootScene {
  static constexpr const char* kAcceptPath = "Consent Canvas/Consent Popup/Panel/Accept";
  static constexpr const char* kPopupPath = "Consent Canvas/Consent Popup";
  static constexpr const char* kVokManagerPath = "VOK Manager";
  static constexpr const char* kSplashPath = "Splash Canvas/Splash";
};

}  // namespace content
