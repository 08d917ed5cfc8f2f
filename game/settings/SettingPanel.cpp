/*
 * Drives the settings panel: each choice is written to the store, applied to the scene and shown
 * by tinting or toggling its buttons. OnEnable replays the stored values through the same methods
 * the buttons can call, so screen, scene and store are brought together whenever the panel
 * appears. Start then settles the quality preset, finds the game manager and, in the main menu,
 * highlights the stored control mode. The volume sliders take a separate path: they change what is
 * heard, and SetPlayerPref stores it later.
 */
#include "game/settings/SettingPanel.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/settings/SceneLook.h"
#include "game/ui/MenuSound.h"
#include "game/ui/MobileInput.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace game {

namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// White with zero alpha: the image stays in place but is not seen, which is how the chosen tab's
// button is drawn.
constexpr engine::Color kClear{1, 1, 1, 0};
// Channels are 8-bit values scaled to 0..1, so 158 becomes about 0.62.
constexpr engine::Color kSelected{1, 158 / 255.f, 25 / 255.f, 1};  // the chosen control mode
constexpr engine::Color kTabDark{60 / 255.f, 58 / 255.f, 59 / 255.f, 1};
constexpr engine::Color kTabDarker{48 / 255.f, 48 / 255.f, 48 / 255.f, 1};
constexpr int kQualityLow = 0, kQualityHigh = 2;

// The helpers below accept an unset button, or one lacking the image or child, and then do
// nothing, so callers needn't test their references.
engine::Image* ImageOf(const engine::Ref<engine::Button>& b) {
  return b ? b->gameObject().GetComponent<engine::Image>() : nullptr;
}
void Tint(const engine::Ref<engine::Button>& b, engine::Color c) {
  if (auto* img = ImageOf(b)) img->setColor(c);
}
engine::GameObject* MarkerOf(const engine::Ref<engine::Button>& b) {
  return b ? b->gameObject().child(0) : nullptr;
}
void TintMarker(const engine::Ref<engine::Button>& b, engine::Color c) {
  if (auto* m = MarkerOf(b))
    if (auto* img = m->GetComponent<engine::Image>()) img->setColor(c);
}
void ShowMarker(const engine::Ref<engine::Button>& b, bool on) {
  if (auto* m = MarkerOf(b)) m->SetActive(on);
}
void ShowSprite(const engine::Ref<engine::Button>& b, const std::string& sprite) {
  if (auto* img = ImageOf(b)) img->setSprite(sprite);
}

}  // namespace

void SettingPanel::OnEnable() {
  auto& prefs = Prefs(*this);
  // A source already set is kept; the camera is searched only while there is none, so a failed
  // search is repeated at the next enabling.
  if (!musicSource) {
    engine::GameObject* cam = engine().Find(kMainCameraName);
    musicSource = cam ? cam->GetComponent<engine::AudioSource>() : nullptr;
  }
  Traffic(prefs.GetInt(keys::TrafficState, 1));
  if (prefs.GetInt(keys::ShadowToggle, 1) == 1) ShadowChangeOn();
  else ShadowChangeOff();
  SoundStatus();
  Qualitysetter_();
}

// After the first enabling. The driving scene's panel keeps the stored low
// preset here: forcing the high one would undo the player's choice the
// moment the panel is first opened.
void SettingPanel::Start() {
  auto& prefs = Prefs(*this);
  // In the driving scene a stored 0 gives preset 0 and any other value gives 2; in the main menu
  // the result is 2 whatever is stored.
  bool low = !isMainMenu && prefs.GetInt(keys::Quality, kQualityHigh) == kQualityLow;
  look::SetQualityPreset(engine(), low ? kQualityLow : kQualityHigh);
  gameManager = engine().FindWithTag("GameManager");
  if (isMainMenu) SetControl(prefs.GetString(keys::GameMode, "Wheel"));
}

void SettingPanel::SetControl(const std::string& type) {
  if (type == "Button") SetCotrolUI(buttonCtrl ? &buttonCtrl->gameObject() : nullptr);
  else if (type == "Tilt") SetCotrolUI(tiltCtrl ? &tiltCtrl->gameObject() : nullptr);
  else if (type == "Wheel") SetCotrolUI(wheelCtrl ? &wheelCtrl->gameObject() : nullptr);
  Prefs(*this).SetString(keys::GameMode, type);
  // While driving the new mode takes over at once, not only at the next
  // visit. An unknown text would leave the car without controls, so only
  // the three modes are passed on.
  if (!isMainMenu && (type == "Button" || type == "Tilt" || type == "Wheel"))
    if (auto* controls = engine().FindObjectOfType<MobileInput>()) controls->SetControl(type);
  PlayClick(engine());
}

void SettingPanel::SetCotrolUI(engine::GameObject* selectedControlButton) {
  // All three go back to white first, so at most one mode is highlighted; a null argument leaves
  // none highlighted.
  for (auto* b : {&buttonCtrl, &tiltCtrl, &wheelCtrl}) Tint(*b, kWhite);
  if (!selectedControlButton) return;
  if (auto* img = selectedControlButton->GetComponent<engine::Image>()) img->setColor(kSelected);
}

void SettingPanel::qualiySetting_(int index) {
  PlayClick(engine());
  // The value has to be stored before the call, since Qualitysetter_ takes no argument and reads
  // it back from the store.
  Prefs(*this).SetInt(keys::Quality, index);
  Qualitysetter_();
}

void SettingPanel::Qualitysetter_() {
  int q = Prefs(*this).GetInt(keys::Quality, kQualityHigh);
  if (q == kQualityLow) {
    // In the main menu a low choice only recolours the markers, leaving reflections and preset
    // alone; the choice takes effect in a driving scene.
    if (!isMainMenu) {
      log().Info("mainmenu");
      look::ReflectFromSky(engine());
      look::SetQualityPreset(engine(), kQualityLow);
    }
    TintMarker(lowSetting, kGreen);
    TintMarker(highSetting, kRed);
  } else if (q == kQualityHigh) {
    log().Info("mainmenu 2");
    look::ReflectFromCubeMap(engine());
    look::SetQualityPreset(engine(), kQualityHigh);
    TintMarker(lowSetting, kRed);
    TintMarker(highSetting, kGreen);
  }
}

void SettingPanel::ShadowChangeOn() {
  PlayClick(engine());
  look::SetSunShadows(engine(), true);
  Prefs(*this).SetInt(keys::ShadowToggle, 1);
  TintMarker(shadowOn, kGreen);
  TintMarker(shadowOff, kRed);
}

// The menu's light keeps its shadows: the menu is a showcase.
void SettingPanel::ShadowChangeOff() {
  if (!isMainMenu) look::SetSunShadows(engine(), false);
  Prefs(*this).SetInt(keys::ShadowToggle, 0);
  PlayClick(engine());
  TintMarker(shadowOn, kRed);
  TintMarker(shadowOff, kGreen);
}

// The traffic controller is called by name, so the panel works in scenes
// without traffic and binds to one as soon as the scene has it.
void SettingPanel::Traffic(int check_) {
  // Rejecting other numbers before anything is written keeps the stored state at 0 or 1; a 2 does
  // nothing, not even a click.
  if (check_ != 0 && check_ != 1) return;
  bool on = check_ == 1;
  Prefs(*this).SetInt(keys::TrafficState, check_);
  PlayClick(engine());
  // The markers run opposite to the state: with 1, the one under trafficOn is hidden and the one
  // under trafficOff shown.
  ShowMarker(trafficOn, !on);
  ShowMarker(trafficOff, on);
  if (gameManager) gameManager->SendMessage("TrafficState", on);
}

void SettingPanel::MusicVolume() {
  if (musicSource && music) musicSource->SetVolume(music->value());
}

void SettingPanel::SoundVolume() {
  if (sound) SetGlobalVolume(engine(), sound->value());
}

void SettingPanel::SetPlayerPref() {
  auto& prefs = Prefs(*this);
  // The levels come from the audio source and the mixer rather than the sliders, so what is stored
  // is what is playing. Each is skipped on its own if its source is missing.
  if (musicSource) prefs.SetFloat(keys::MusicVolume, musicSource->volume());
  if (auto* mixer = engine().services().Get<engine::AudioMixer>())
    prefs.SetFloat(keys::SoundVolume, mixer->listenerVolume());
}

void SettingPanel::SoundStatus() {
  auto& prefs = Prefs(*this);
  // The sliders must be filled first, because MusicVolume and SoundVolume below take their levels
  // from them. On an empty store, music starts at 0.5 and sound at 1.
  if (music) music->SetValueWithoutNotify(prefs.GetFloat(keys::MusicVolume, kFirstMusicVolume));
  if (sound) sound->SetValueWithoutNotify(prefs.GetFloat(keys::SoundVolume, 1));
  MusicVolume();
  SoundVolume();
}

// `on` is the switch being turned off: true silences the game.
void SettingPanel::Sound(bool on) {
  auto& prefs = Prefs(*this);
  engine::GameObject* cam = engine().FindWithTag(kMainCameraTag);
  auto* listener = cam ? cam->GetComponent<engine::AudioListener>() : nullptr;
  if (on) {
    // The stored flag has the opposite sense to `on`: 0 means silent, 1 means audible.
    prefs.SetInt(keys::Sound, 0);
    if (listener) listener->setEnabled(false);
    ShowSprite(soundON, offImage_);
    ShowSprite(soundOFF, onImage_);
    SetGlobalVolume(engine(), 0);
  } else {
    ShowSprite(soundON, onImage_);
    ShowSprite(soundOFF, offImage_);
    prefs.SetInt(keys::Sound, 1);
    if (listener) listener->setEnabled(true);
    SetGlobalVolume(engine(), 1);
  }
}

void SettingPanel::ShowTab(engine::GameObject* page) {
  // Pages are compared by pointer, so a null page matches no page that is set and hides them all.
  for (auto* p : {&soundDisplayPanel, &control, &statesPanel})
    if (*p) (*p)->SetActive(p->get() == page);
}

void SettingPanel::SoundDisplayyPanel() {
  PlayClick(engine());
  ShowTab(soundDisplayPanel.get());
  Tint(soundDisplay, kClear);
  Tint(controlButton, kWhite);
}

void SettingPanel::ControlPanel() {
  PlayClick(engine());
  ShowTab(control.get());
  Tint(soundDisplay, kWhite);
  Tint(controlButton, kClear);
}

void SettingPanel::StatesPanel() {
  PlayClick(engine());
  ShowTab(statesPanel.get());
  Tint(soundDisplay, kTabDark);
  Tint(controlButton, kTabDark);
  Tint(statesButton, kTabDarker);
}

void SettingPanel::Open() { gameObject().SetActive(true); }

void SettingPanel::Close() {
  PlayClick(engine());
  gameObject().SetActive(false);
}

}  // namespace game
