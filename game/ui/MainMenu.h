#pragma once
// The hub of the main menu scene: opens and closes its panels, starts the
// game modes and the tutorial, opens the maker's web pages, switches sound,
// shows the star total and asks for the star-reward ad.
//
// Sits on the scene object named "Main Menu"; that object's first child is
// the menu root, which holds the menu's own buttons. A sub-panel is shown by
// activating it and hiding the menu root, and closed by the reverse.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  static constexpr int kFirstGems = 10;
  static constexpr std::string_view kCarStartClip = "carstart";
  static constexpr std::string_view kCashClip = "cash";

  // Scene-set, in declaration order.
  engine::Ref<engine::GameObject> modePanel;
  engine::Ref<engine::GameObject> achivementPanel;
  engine::Ref<engine::Image> soundButtImage;  // present, not used by the logic
  engine::Ref<engine::Button> soundON;        // shown while sound is off
  engine::Ref<engine::Button> soundOFF;       // shown while sound is on
  engine::Ref<engine::Button> tiltCtrl, buttonCtrl;  // present, not used by the logic
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> ratePlanel;
  engine::Ref<engine::GameObject> quitPanel;
  engine::Ref<engine::GameObject> moreCoins;  // the "TotalStar" reward popup
  engine::Ref<engine::GameObject> moreCash;   // the "Cash" reward popup
  int coinsOnVideo = 0;                       // present, not used by the logic
  int cashOnVideo = 0;                        // stars for one star-reward ad watched to the end
  engine::Ref<engine::AudioSource> _audio;    // the menu music, found on this object at creation
  engine::Ref<engine::Text> coinsText;        // the star total
  engine::Ref<engine::Text> cashText;         // present, not used by the logic
  std::shared_ptr<const engine::AudioClip> click;  // present; the click is loaded by name
  engine::Ref<engine::GameObject> cameraPosition;  // found at creation by the tag "MainCamera"
  engine::Ref<engine::GameObject> adsManager;      // present, not used by the logic
  // The pages opened with the system; settings of the build.
  std::string moreGamesUrl;      // the maker's developer page in the app store
  std::string socialPageUrl;     // the maker's social-network page
  std::string privacyPolicyUrl;

  std::string_view typeName() const override { return "MainMenu"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Start() override;

  void Play();
  void FreeMode();
  void Back();
  void CareerMode();
  void PickUpRideMode();
  void CrazyMode();
  void ShowCity();
  void TrickMode();
  void TutroialButtton();
  void TutroialButttonMainMenu();
  void Achievementpanel();
  void achieveBackbtn_();
  void Setting();
  void CloseSettPanel();
  void QuitPanel();
  void QuitpanelOFF();
  void Applicationquit_();
  void FaceBook();
  void MoreGames();
  void Like();
  void PrivacyPolicy();
  void soundStatus();
  void Sound();
  void soundoff();
  void VideoPopUp(const std::string& type);
  void WatchVideo();
  void VideoReward(const std::string& type);
  void StarReward();
  void FaildStarReward();
  void UpdateCoins();

 private:
  engine::GameObject* MenuRoot() const;
  void Click();
  void PlayAtCamera(std::string_view clip);
  void OpenLink(const std::string& url);
  void SetMainCameraListener(bool on);
  void RequestInterstitialSeam();
  void RequestStarRewardAdSeam();
};

}  // namespace game
