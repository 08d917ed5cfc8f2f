/*
 * Answers the main menu's buttons: it shows and hides panels, stores the player's choices in the
 * preferences and starts scenes, links and ads. Awake finds the camera and the audio source that
 * the click sounds and the music need, and Start then sets the sound state. Most handlers stand
 * alone and share state only through the stored keys and the scene's panels. The star reward is
 * the exception: a request leaves this menu with AdRewardManager, and StarReward pays out later.
 */
#include "game/ui/MainMenu.h"

#include "game/ads/AdRewardManager.h"
#include "game/ads/AdsManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/MenuSound.h"
#include "game/ui/ShowHide.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* MainMenu::operations() const {
  // The strings are the names by which callers reach these methods, so the odd spellings have to
  // stay as they are. LevelSelection, for one, sends "UpdateCoins" up its parents after an unlock.
  static const engine::OperationTable t = engine::OperationsOf<MainMenu>()
                                              .Add("Play", &MainMenu::Play)
                                              .Add("FreeMode", &MainMenu::FreeMode)
                                              .Add("Back", &MainMenu::Back)
                                              .Add("CareerMode", &MainMenu::CareerMode)
                                              .Add("PickUpRideMode", &MainMenu::PickUpRideMode)
                                              .Add("CrazyMode", &MainMenu::CrazyMode)
                                              .Add("TrickMode", &MainMenu::TrickMode)
                                              .Add("TutroialButtton", &MainMenu::TutroialButtton)
                                              .Add("TutroialButttonMainMenu", &MainMenu::TutroialButttonMainMenu)
                                              .Add("Achievementpanel", &MainMenu::Achievementpanel)
                                              .Add("achieveBackbtn_", &MainMenu::achieveBackbtn_)
                                              .Add("Setting", &MainMenu::Setting)
                                              .Add("CloseSettPanel", &MainMenu::CloseSettPanel)
                                              .Add("QuitPanel", &MainMenu::QuitPanel)
                                              .Add("QuitpanelOFF", &MainMenu::QuitpanelOFF)
                                              .Add("Applicationquit_", &MainMenu::Applicationquit_)
                                              .Add("FaceBook", &MainMenu::FaceBook)
                                              .Add("MoreGames", &MainMenu::MoreGames)
                                              .Add("Like", &MainMenu::Like)
                                              .Add("PrivacyPolicy", &MainMenu::PrivacyPolicy)
                                              .Add("soundStatus", &MainMenu::soundStatus)
                                              .Add("Sound", &MainMenu::Sound)
                                              .Add("soundoff", &MainMenu::soundoff)
                                              .Add("VideoPopUp", &MainMenu::VideoPopUp)
                                              .Add("WatchVideo", &MainMenu::WatchVideo)
                                              .Add("VideoReward", &MainMenu::VideoReward)
                                              .Add("StarReward", &MainMenu::StarReward)
                                              .Add("FaildStarReward", &MainMenu::FaildStarReward)
                                              .Add("UpdateCoins", &MainMenu::UpdateCoins)
                                              .Build();
  return &t;
}

void MainMenu::Awake() {
  cameraPosition = engine().FindWithTag(kMainCameraTag);
  auto& prefs = Prefs(*this);
  // Written back so that a first start stores the starting gems.
  prefs.SetInt(keys::Gems, prefs.GetInt(keys::Gems, kFirstGems));
  // An absent key reads as 1, so a first start shows the rating panel. The interstitial is asked
  // for only when the key is 0, so the two never come up together here.
  if (prefs.GetInt(keys::Rate, 1) != 0) SetShown(ratePlanel.get(), true);
  else RequestInterstitialSeam();
  _audio = gameObject().GetComponent<engine::AudioSource>();
  UpdateCoins();
}

// Exactly one sound button shows from the first frame on.
void MainMenu::Start() { soundStatus(); }

// The menu root is known by position alone: it has to stay the first child of this object in the
// scene.
engine::GameObject* MainMenu::MenuRoot() const { return gameObject().child(0); }

// Uses the camera found in Awake, whereas SetMainCameraListener looks it up afresh on each call.
void MainMenu::Click() { PlayClickAt(engine(), cameraPosition.get()); }

void MainMenu::PlayAtCamera(std::string_view clip) { PlayClipAt(engine(), clip, cameraPosition.get()); }

void MainMenu::OpenLink(const std::string& url) {
  // Without a link service the press does nothing beyond its click.
  if (auto* opener = engine().services().Get<engine::LinkOpener>()) opener->Open(url);
}

// Swaps the menu root for the mode panel; Back undoes both steps. FreeMode opens the same panel
// but leaves the root showing.
void MainMenu::Play() {
  SetShown(MenuRoot(), false);
  SetShown(modePanel.get(), true);
}

void MainMenu::FreeMode() {
  PlayAtCamera(kCarStartClip);
  SetShown(modePanel.get(), true);
}

void MainMenu::Back() {
  Click();
  SetShown(modePanel.get(), false);
  // Goes by the object's name instead of MenuRoot, so the root comes back only if an object of
  // that name is found.
  if (engine::GameObject* menu = engine().Find(scene::MainMenuName)) SetShown(menu->child(0), true);
}

void MainMenu::CareerMode() {
  Click();
  // The mode is stored before the load, so that it is in place when the new scene reads it. Unlike
  // the city and the tutorial, this scene is loaded directly by name, without the loading screen.
  Prefs(*this).SetString(keys::Mode, "Career");
  engine().scenes().Load(scene::LevelSelectionName);
}

void MainMenu::PickUpRideMode() {
  Click();
  // The stored GameLevel is all that tells this mode from CrazyMode, since both go on to the same
  // city scene.
  Prefs(*this).SetString(keys::GameLevel, " ");
  ShowCity();
}

void MainMenu::CrazyMode() {
  Click();
  Prefs(*this).SetString(keys::GameLevel, "TimeTrail");
  ShowCity();
}

// The taxi buttons lead to the city scene, through the loading screen like
// every load by index; the parking levels keep scene 2 to themselves.
void MainMenu::ShowCity() {
  // The index is looked up by name, so the city may move in the scene list. A negative result
  // means that it is not there, and the menu stays as it is.
  const int city = engine().scenes().IndexOf(scene::CityName);
  if (city < 0) {
    log().Error("MainMenu: no scene \"City\" to play the taxi rides in");
    return;
  }
  LoadingScreen::Show(engine(), city);
}

void MainMenu::TrickMode() { Click(); }

// Replays nothing once the tutorial is done; the menu's own replay button
// (TutroialButttonMainMenu) is the way back into it.
void MainMenu::TutroialButtton() {
  // An absent key reads as 0, so a new player gets the tutorial.
  if (Prefs(*this).GetInt(keys::IsGuideComplete, 0) == 0) LoadingScreen::Show(engine(), scene::Tutorial);
}

void MainMenu::TutroialButttonMainMenu() {
  // Clearing the flag also makes TutroialButtton work again until the tutorial is marked as
  // complete.
  Prefs(*this).SetInt(keys::IsGuideComplete, 0);
  LoadingScreen::Show(engine(), scene::Tutorial);
}

void MainMenu::Achievementpanel() {
  Click();
  SetShown(achivementPanel.get(), true);
  SetShown(MenuRoot(), false);
}

// Reverses Achievementpanel step by step. Both have to switch the panel and the menu root
// together, or the two would overlap or leave the screen without either.
void MainMenu::achieveBackbtn_() {
  Click();
  SetShown(achivementPanel.get(), false);
  SetShown(MenuRoot(), true);
}

void MainMenu::Setting() {
  Click();
  SetShown(SettingPanel.get(), true);
  SetShown(MenuRoot(), false);
}

// The settings panel brings the menu root back itself (its own back button).
void MainMenu::CloseSettPanel() {
  Click();
  SetShown(SettingPanel.get(), false);
}

void MainMenu::QuitPanel() {
  Click();
  // The menu root stays active behind this panel, so QuitpanelOFF has only the panel to hide.
  SetShown(quitPanel.get(), true);
}

void MainMenu::QuitpanelOFF() {
  Click();
  SetShown(quitPanel.get(), false);
}

void MainMenu::Applicationquit_() {
  Click();
  log().Info("Applicationquit_");
  engine().Quit();
}

void MainMenu::FaceBook() { Click(); }

void MainMenu::MoreGames() {
  Click();
  OpenLink(moreGamesUrl);
}

void MainMenu::Like() {
  Click();
  // Stored before the link is opened and whatever comes of it: the press counts, not a visit to
  // the page.
  Prefs(*this).SetFloat(keys::VokPage, 1.0f);
  OpenLink(socialPageUrl);
}

void MainMenu::PrivacyPolicy() {
  Click();
  OpenLink(privacyPolicyUrl);
}

// Off: the music is started silently so that raising the volume later
// (the settings panel) finds it playing.
void MainMenu::soundStatus() {
  // The button on display offers the opposite state: soundOFF shows while the sound is on. This
  // method only shows a button and hides neither, so it counts on both being hidden in the scene
  // beforehand.
  if (Prefs(*this).GetInt(keys::Sound, 1) == 1) {
    SetShown(soundOFF.get(), true);
    SetGlobalVolume(engine(), 1);
  } else {
    SetGlobalVolume(engine(), 0);
    SetShown(soundON.get(), true);
    if (_audio) _audio->Play();
  }
}

// The toggle treats an absent key as off, so its first press turns sound on.
void MainMenu::Sound() {
  auto& prefs = Prefs(*this);
  // Each branch changes the two buttons, the stored key and the camera's listener together, so
  // that what is shown, what is remembered and what is heard agree. It works on the listener,
  // while soundStatus sets the global volume.
  if (prefs.GetInt(keys::Sound, 0) == 1) {
    SetShown(soundON.get(), true);
    SetShown(soundOFF.get(), false);
    prefs.SetInt(keys::Sound, 0);
    SetMainCameraListener(false);
  } else {
    SetShown(soundON.get(), false);
    SetShown(soundOFF.get(), true);
    prefs.SetInt(keys::Sound, 1);
    SetMainCameraListener(true);
  }
}

// The one-way form of Sound: it ends in the off state whatever was stored before, so calling it
// twice does no harm.
void MainMenu::soundoff() {
  SetShown(soundON.get(), true);
  SetShown(soundOFF.get(), false);
  Prefs(*this).SetInt(keys::Sound, 0);
  SetMainCameraListener(false);
}

void MainMenu::SetMainCameraListener(bool on) {
  engine::GameObject* cam = engine().FindWithTag(kMainCameraTag);
  // A scene without a tagged camera, or a camera without a listener, is passed over silently.
  if (auto* listener = cam ? cam->GetComponent<engine::AudioListener>() : nullptr) listener->setEnabled(on);
}

void MainMenu::VideoPopUp(const std::string& type) {
  Click();
  // The same call opens and closes a popup, because it flips the object's own active flag.
  // "TotalStar" picks moreCoins and "Cash" picks moreCash; any other type only plays the click.
  engine::GameObject* popup = type == "TotalStar" ? moreCoins.get() : type == "Cash" ? moreCash.get() : nullptr;
  if (popup) popup->SetActive(!popup->activeSelf());
}

// Passes "TotalStar", which the reward request ignores: the counter grows,
// no ad is asked for.
void MainMenu::WatchVideo() {
  Click();
  auto& prefs = Prefs(*this);
  // The count is kept as a float and starts from 0 when absent, so the first press stores 1 and
  // the second 2. The key's type has to stay the same in both calls.
  prefs.SetFloat(keys::WatchVideo, prefs.GetFloat(keys::WatchVideo, 0) + 1);
  VideoReward("TotalStar");
}

void MainMenu::VideoReward(const std::string& type) {
  // "Star" is the only type that leads to an ad, and the comparison is exact.
  if (type != "Star") return;
  RequestStarRewardAdSeam();
}

void MainMenu::RequestInterstitialSeam() {
  // Awake may call this, so the ads manager has to exist by then for an ad to be shown; otherwise
  // the request is dropped.
  if (auto* ads = AdsManager::AdsM.get()) ads->ShowInterstitial();
}

// The dispatcher calls StarReward back once the video was watched to its
// reward; closed early, nothing comes back and the offer stays open.
void MainMenu::RequestStarRewardAdSeam() {
  AdRewardManager* rm = AdRewardManager::RM.get();
  AdsManager* ads = AdsManager::AdsM.get();
  // Both managers are checked before anything is written, so a request that cannot be made leaves
  // no reward pending.
  if (!rm || !ads) return;
  // The receiver and the reward type have to be set before the video is started, because the
  // reward is handed out by what is recorded here.
  rm->mainMenu = this;
  rm->rewardType = AdRewardManager::RewardType::StarReward;
  ads->ShowRewardedVideo();
}

void MainMenu::StarReward() {
  auto& prefs = Prefs(*this);
  // The balance is raised first because UpdateCoins reads the stored total. Despite its name,
  // cashOnVideo is paid out in stars here, and the popup closed is moreCash.
  prefs.AddInt(keys::TotalStar, cashOnVideo, 0);
  PlayAtCamera(kCashClip);
  SetShown(moreCash.get(), false);
  UpdateCoins();
}

// Closes the offer without touching the balance.
void MainMenu::FaildStarReward() { SetShown(moreCash.get(), false); }

void MainMenu::UpdateCoins() {
  // The text is a copy of the stored total and does not follow it, so code that changes TotalStar
  // has to call this afterwards. An absent total shows as 0.
  if (coinsText) coinsText->setText(std::to_string(Prefs(*this).GetInt(keys::TotalStar, 0)));
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Image.h"

namespace game {

const engine::FieldTable* MainMenu::fields() const {
  // These strings are the names scene files use for the fields, so renaming a member need not
  // change its string, but changing a string would break the scenes that set it.
  static const engine::FieldTable table = engine::FieldsOf<MainMenu>()
                                              .Add("modePanel", &MainMenu::modePanel)
                                              .Required()
                                              .Add("achivementPanel", &MainMenu::achivementPanel)
                                              .Required()
                                              .Add("soundButtImage", &MainMenu::soundButtImage)
                                              .Add("soundON", &MainMenu::soundON)
                                              .Required()
                                              .Add("soundOFF", &MainMenu::soundOFF)
                                              .Required()
                                              .Add("tiltCtrl", &MainMenu::tiltCtrl)
                                              .Add("buttonCtrl", &MainMenu::buttonCtrl)
                                              .Add("SettingPanel", &MainMenu::SettingPanel)
                                              .Required()
                                              .Add("ratePlanel", &MainMenu::ratePlanel)
                                              .Required()
                                              .Add("quitPanel", &MainMenu::quitPanel)
                                              .Required()
                                              .Add("moreCoins", &MainMenu::moreCoins)
                                              .Required()
                                              .Add("moreCash", &MainMenu::moreCash)
                                              .Required()
                                              .Add("coinsOnVideo", &MainMenu::coinsOnVideo)
                                              .Add("cashOnVideo", &MainMenu::cashOnVideo)
                                              .Add("coinsText", &MainMenu::coinsText)
                                              .Required()
                                              .Add("cashText", &MainMenu::cashText)
                                              .Add("click", &MainMenu::click)
                                              .Add("adsManager", &MainMenu::adsManager)
                                              .Add("moreGamesUrl", &MainMenu::moreGamesUrl)
                                              .Add("socialPageUrl", &MainMenu::socialPageUrl)
                                              .Add("privacyPolicyUrl", &MainMenu::privacyPolicyUrl)
                                              .Build();
  return &table;
}

}  // namespace game
