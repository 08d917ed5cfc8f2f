#include "content/MainMenuScene.h"

#include <cmath>
#include <vector>

#include "content/BuildSettings.h"
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/SceneCommon.h"
#include "content/UiStyle.h"
#include "game/flow/NewGame.h"
#include "game/ui/CarSelection.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RateUsManager.h"
#include "game/ui/RotateCamera.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::GameObject;
using engine::RectLayout;
using engine::UiBuilder;
using menu::BoundButton;

namespace {

constexpr const char* kMusicClip = "MenuMusic";
constexpr int kStarsPerRewardAd = 5;

// A slow two-chord pad, four seconds, looped under the menu. Made on first
// use so the game ships no music file.
std::shared_ptr<const engine::AudioClip> MenuMusic(engine::Resources& r) {
  if (auto c = r.Load<engine::AudioClip>(kMusicClip)) return c;
  constexpr int kRate = 22050;
  constexpr double kTau = 6.283185307179586;
  std::vector<float> samples(4 * kRate);
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double root = t < 2 ? 220.0 : 196.0;  // A3, then G3
    double v = std::sin(kTau * root * t) + 0.6 * std::sin(kTau * root * 1.25 * t) + 0.5 * std::sin(kTau * root * 1.5 * t);
    samples[i] = static_cast<float>(0.2 * v * std::min(1.0, std::min(t, 4 - t) * 4));
  }
  auto result = engine::AudioClip::FromFloat(kMusicClip, kRate, 1, std::move(samples));
  if (!result.ok()) return nullptr;
  r.Add<engine::AudioClip>(kMusicClip, result.clip);
  return result.clip;
}

// The canvas keeps 1920 units across, so a wider screen is shorter in
// canvas units: 823 at 21:9. Every row ends above that, and the right-hand
// rows end above the new-game button in the bottom-right corner (its top is
// 160 units above the bottom edge).
RectLayout Column(int row) { return RectLayout::Pinned({0.5f, 0}, {560, 84}, {0, 230.f + 96.f * static_cast<float>(row)}); }
RectLayout SideButton(float x, int row) {
  return RectLayout::Pinned({x, 0}, {400, 76}, {x < 0.5f ? 60.f : -60.f, 230.f + 86.f * static_cast<float>(row)});
}

void BuildMenuRoot(GameObject& mainMenu, game::MainMenu& m, game::CarSelection& showroom) {
  GameObject& root = UiBuilder::CreateChild(mainMenu, "Menu Root", RectLayout::Stretch());
  menu::Backdrop(root);
  UiBuilder::AddText(root, "Title", RectLayout::Pinned({0.5f, 0}, {1600, 160}, {0, 50}), "CURBSTER", 110)
      .setColor(style::kAccent);
  BoundButton(root, "Play", Column(0), "PARKING", &m, "Play");
  BoundButton(root, "Garage", Column(1), "GARAGE", &showroom, "carslectmenu");
  BoundButton(root, "Career", Column(2), "RINGS", &m, "CareerMode");
  BoundButton(root, "Taxi", Column(3), "TAXI RIDES", &m, "PickUpRideMode");
  BoundButton(root, "Time Trial", Column(4), "TIME TRIAL", &m, "CrazyMode");
  BoundButton(root, "Free Mode", Column(5), "FREE MODE", &m, "FreeMode");

  BoundButton(root, "Tutorial", SideButton(0, 0), "TUTORIAL", &m, "TutroialButtton");
  BoundButton(root, "Replay Tutorial", SideButton(0, 1), "REPLAY TUTORIAL", &m, "TutroialButttonMainMenu");
  BoundButton(root, "Stunts", SideButton(0, 2), "STUNTS", &m, "TrickMode");
  BoundButton(root, "Achievements", SideButton(0, 3), "ACHIEVEMENTS", &m, "Achievementpanel");
  BoundButton(root, "Settings", SideButton(0, 4), "SETTINGS", &m, "Setting");
  BoundButton(root, "Quit", SideButton(0, 5), "QUIT", &m, "QuitPanel");

  BoundButton(root, "More Games", SideButton(1, 0), "MORE GAMES", &m, "MoreGames");
  BoundButton(root, "Like", SideButton(1, 1), "LIKE US", &m, "Like");
  BoundButton(root, "Facebook", SideButton(1, 2), "FACEBOOK", &m, "FaceBook");
  BoundButton(root, "Privacy Policy", SideButton(1, 3), "PRIVACY POLICY", &m, "PrivacyPolicy");
  // Exactly one of the two shows; the menu picks it at start.
  m.soundON = &BoundButton(root, "Sound On", SideButton(1, 4), "SOUND: OFF", &m, "Sound");
  m.soundOFF = &BoundButton(root, "Sound Off", SideButton(1, 4), "SOUND: ON", &m, "soundoff");
  m.soundON->gameObject().SetActive(false);
  m.soundOFF->gameObject().SetActive(false);

  // The star total, top right, with the two reward popups beside it.
  UiBuilder::AddImage(root, "Star Icon", RectLayout::Pinned({1, 0}, {70, 70}, {-330, 60}), "star")
      .setColor(style::kAccent);
  m.coinsText = &UiBuilder::AddText(root, "Stars", RectLayout::Pinned({1, 0}, {200, 70}, {-110, 60}), "0", 56);
  BoundButton(root, "Free Stars", RectLayout::Pinned({1, 0}, {90, 70}, {-20, 60}), "+", &m, "VideoPopUp",
              std::string("Cash"));
  BoundButton(root, "More Stars", RectLayout::Pinned({1, 0}, {300, 70}, {-20, 140}), "GET STARS", &m,
              "VideoPopUp", std::string("TotalStar"));
}

void BuildPlaceholderPanel(GameObject& mainMenu, engine::Ref<GameObject>& field, const char* name, const char* title,
                           game::MainMenu& m, const char* backOp) {
  GameObject& panel = UiBuilder::CreateChild(mainMenu, name, RectLayout::Stretch());
  menu::Backdrop(panel);
  UiBuilder::AddText(panel, "Title", RectLayout::Pinned({0.5f, 0}, {1600, 140}, {0, 60}), title, 90)
      .setColor(style::kAccent);
  engine::Button& back = BoundButton(panel, "Back", RectLayout::Pinned({0, 0}, {300, 100}, {40, 40}), "BACK", &m, backOp);
  // Closing the settings leaves the menu root to the panel: bring it back here.
  if (std::string_view(backOp) == "CloseSettPanel") back.onClick.Bind(&m, "Back");
  panel.SetActive(false);
  field = &panel;
}

void BuildPopups(GameObject& mainMenu, game::MainMenu& m) {
  GameObject& rate = menu::Popup(mainMenu, "Rate Us Panel", "ENJOYING CURBSTER?", {1100, 620});
  GameObject& ratePanel = *rate.FindChild("Panel");
  UiBuilder::AddText(ratePanel, "Message", RectLayout::Centered({960, 160}, {0, -60}),
                     "Rate us in the store and tell other drivers!", 42)
      .setColor(style::kInk);
  auto& rum = rate.AddComponent<game::RateUsManager>();
  rum.NumberOfLevelPlayedToShowRateUs = 5;
  rum.appStoreUrl = std::string(settings::kAppStoreUrl);
  rum.btnYes = &BoundButton(ratePanel, "Yes", RectLayout::Pinned({0.5f, 1}, {300, 100}, {-340, -60}), "RATE", &rum,
                            "OnClickedYes");
  rum.btnLater = &BoundButton(ratePanel, "Later", RectLayout::Pinned({0.5f, 1}, {300, 100}, {0, -60}), "LATER", &rum,
                              "OnClickedLater");
  rum.btnNever = &BoundButton(ratePanel, "Never", RectLayout::Pinned({0.5f, 1}, {300, 100}, {340, -60}), "NEVER",
                              &rum, "OnClickedNever");
  m.ratePlanel = &rate;

  GameObject& quit = menu::Popup(mainMenu, "Quit Panel", "QUIT THE GAME?", {900, 480});
  GameObject& quitPanel = *quit.FindChild("Panel");
  BoundButton(quitPanel, "Yes", RectLayout::Pinned({0.5f, 1}, {300, 100}, {-180, -60}), "QUIT", &m, "Applicationquit_");
  BoundButton(quitPanel, "No", RectLayout::Pinned({0.5f, 1}, {300, 100}, {180, -60}), "STAY", &m, "QuitpanelOFF");
  m.quitPanel = &quit;

  GameObject& coins = menu::Popup(mainMenu, "More Coins Popup", "MORE STARS", {1000, 560});
  GameObject& coinsPanel = *coins.FindChild("Panel");
  UiBuilder::AddText(coinsPanel, "Message", RectLayout::Centered({900, 160}, {0, -30}),
                     "Park cleanly: every crash you avoid is a star.", 40)
      .setColor(style::kInk);
  BoundButton(coinsPanel, "Watch Video", RectLayout::Pinned({0.5f, 1}, {360, 100}, {-200, -50}), "WATCH VIDEO", &m,
              "WatchVideo");
  BoundButton(coinsPanel, "Close", RectLayout::Pinned({0.5f, 1}, {300, 100}, {200, -50}), "CLOSE", &m, "VideoPopUp",
              std::string("TotalStar"));
  m.moreCoins = &coins;

  GameObject& cash = menu::Popup(mainMenu, "More Cash Popup", "FREE STARS", {1000, 560});
  GameObject& cashPanel = *cash.FindChild("Panel");
  UiBuilder::AddText(cashPanel, "Message", RectLayout::Centered({900, 160}, {0, -30}),
                     "Watch a video to earn " + std::to_string(kStarsPerRewardAd) + " stars.", 40)
      .setColor(style::kInk);
  BoundButton(cashPanel, "Watch", RectLayout::Pinned({0.5f, 1}, {300, 100}, {-180, -50}), "WATCH", &m, "VideoReward",
              std::string("Star"));
  BoundButton(cashPanel, "Close", RectLayout::Pinned({0.5f, 1}, {300, 100}, {180, -50}), "CLOSE", &m, "VideoPopUp",
              std::string("Cash"));
  m.moreCash = &cash;
}

}  // namespace

void BuildMainMenu(engine::Scene& s) {
  GameObject& cam = AddMainCamera(s);
  cam.transform().SetLocalPosition({0, 2.4f, -8});
  cam.transform().SetLocalEulerAngles({10, 0, 0});  // looking down at the turntable
  cam.AddComponent<engine::AudioListener>();

  GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves", 0);
  canvas.setTag("Canves");
  // "Main Menu" carries the menu and the showroom; its first child is the menu root.
  GameObject& mainMenu = UiBuilder::CreateChild(canvas, "Main Menu", RectLayout::Stretch());
  auto& m = mainMenu.AddComponent<game::MainMenu>();
  auto& showroom = mainMenu.AddComponent<game::CarSelection>();
  auto& music = mainMenu.AddComponent<engine::AudioSource>(MenuMusic(s.engine().resources()));
  music.SetLoop(true);
  mainMenu.AddComponent<game::RotateCamera>();
  m.cashOnVideo = kStarsPerRewardAd;
  m.moreGamesUrl = std::string(settings::kMoreGamesUrl);
  m.socialPageUrl = std::string(settings::kSocialPageUrl);
  m.privacyPolicyUrl = std::string(settings::kPrivacyPolicyUrl);

  BuildMenuRoot(mainMenu, m, showroom);
  game::LevelSelection& levels = BuildModePanel(mainMenu, m);
  m.modePanel = &levels.gameObject();
  showroom.levelSelection = &levels;
  BuildShowroom(s, mainMenu, showroom);
  BuildPlaceholderPanel(mainMenu, m.achivementPanel, "Achievements Panel", "ACHIEVEMENTS", m, "achieveBackbtn_");
  BuildPlaceholderPanel(mainMenu, m.SettingPanel, "Settings Panel", "SETTINGS", m, "CloseSettPanel");
  BuildPopups(mainMenu, m);

  // The cross-promotion button shows while the menu root does.
  GameObject& holder = UiBuilder::CreateChild(canvas, "New Game Holder", RectLayout::Stretch());
  engine::Button& newGame =
      UiBuilder::AddButton(holder, "New Game", RectLayout::Pinned({1, 1}, {360, 120}, {-40, -40}), "New Game");
  auto& ng = mainMenu.AddComponent<game::NewGame>();
  ng.menuPanel = mainMenu.child(0);
  ng.keyHolder = &holder;
  newGame.onClick.Bind(&ng, "NewGameButton_");
}

}  // namespace content
