#pragma once
// The settings panel of the main menu and of the driving scene: control
// mode, graphics quality (which also picks the reflection source), shadows,
// traffic, music and sound volume and the sound switch, on three tabs
// (sound and display, controls, statistics). Every choice is stored at once
// and applied to the running scene; the volume sliders only play until
// SetPlayerPref stores them.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class Button;
class Slider;
}  // namespace engine

namespace game {

class SettingPanel : public engine::Behaviour {
 public:
  static constexpr float kFirstMusicVolume = 0.5f;  // the music slider on an empty store

  // Scene-set, in declaration order.
  engine::Ref<engine::Button> soundON, soundOFF;
  std::string onImage_, offImage_;  // sprite names the sound buttons swap
  engine::Ref<engine::Button> lowSetting, highSetting;  // first child: the marker image
  engine::Ref<engine::Button> shadowOn, shadowOff;      // first child: the marker image
  engine::Ref<engine::Button> trafficOn, trafficOff;    // first child: the marker object
  engine::Ref<engine::Slider> music, sound;             // 0..1
  engine::Ref<engine::Button> tiltCtrl, buttonCtrl, wheelCtrl;
  engine::Ref<engine::Button> soundDisplay, controlButton, statesButton;  // the tab buttons
  engine::Ref<engine::GameObject> soundDisplayPanel, control, statesPanel;  // the tab pages
  float musicVolume = 0, soundVolume = 0;  // present, not used by the logic
  bool isMainMenu = false;
  // Run time.
  engine::Ref<engine::GameObject> gameManager;  // tagged "GameManager"; none in the main menu
  // The music: scene-set where a scene plays it elsewhere, else found on the
  // object named "Main Camera" whenever the panel is enabled.
  engine::Ref<engine::AudioSource> musicSource;

  std::string_view typeName() const override { return "SettingPanel"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  void Start() override;

  void SetControl(const std::string& type);
  void SetCotrolUI(engine::GameObject* selectedControlButton);
  void qualiySetting_(int index);
  void Qualitysetter_();
  void ShadowChangeOn();
  void ShadowChangeOff();
  void Traffic(int check_);
  void MusicVolume();
  void SoundVolume();
  void SetPlayerPref();
  void SoundStatus();
  void Sound(bool on);
  void SoundDisplayyPanel();
  void ControlPanel();
  void StatesPanel();
  // Shows and hides the panel itself, for scenes without a menu hub.
  void Open();
  void Close();

 private:
  void ShowTab(engine::GameObject* page);
};

}  // namespace game
