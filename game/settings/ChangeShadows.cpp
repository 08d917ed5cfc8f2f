/*
 * Brings a starting scene in line with the stored settings. Awake sets the volumes first, then
 * reflections and quality, then the sun's shadows. The main menu skips the stored quality and
 * takes the cube map with preset 2, while other scenes go through QualitySettings. The changes to
 * the scene's look are made by the look functions; this class reads the store and picks the
 * branch.
 */
#include "game/settings/ChangeShadows.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/settings/SceneLook.h"
#include "game/ui/MenuSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

void ChangeShadows::Awake() {
  SoundStatus();
  if (isMainMenu) {
    look::ReflectFromCubeMap(engine());
    // The menu always shows the high preset, as its settings panel does.
    look::SetQualityPreset(engine(), 2);
  } else {
    QualitySettings();
  }
  // An empty store counts as on. Both methods write the value back, so the first start leaves 1
  // stored, and a value such as 2 ends up as 0.
  if (Prefs(*this).GetInt(keys::ShadowToggle, 1) == 1) ShadowChangeOn();
  else ShadowChangeOff();
}

void ChangeShadows::SoundStatus() {
  auto& prefs = Prefs(*this);
  // Only an audio source on this same object gets the music volume; without one, the global volume
  // is still set.
  if (auto* src = gameObject().GetComponent<engine::AudioSource>())
    src->SetVolume(prefs.GetFloat(keys::MusicVolume, kFirstMusicVolume));
  SetGlobalVolume(engine(), prefs.GetFloat(keys::SoundVolume, 1));
}

// The stored preset is applied here too, so a scene starts at the quality
// the player chose rather than at whatever the previous scene left.
void ChangeShadows::QualitySettings() {
  // With 0 stored, the cube map is emptied and preset 0 set; any value besides 0 and 2 leaves
  // reflections and preset untouched.
  int q = Prefs(*this).GetInt(keys::Quality, 2);
  if (q == 0) {
    look::ReflectFromCubeMap(engine(), /*none=*/true);
    look::SetQualityPreset(engine(), 0);
  } else if (q == 2) {
    look::ReflectFromCubeMap(engine());
    look::SetQualityPreset(engine(), 2);
  }
}

void ChangeShadows::ShadowChangeOn() {
  look::SetSunShadows(engine(), true, /*logWhenFirstNameMissing=*/true);
  Prefs(*this).SetInt(keys::ShadowToggle, 1);
}

void ChangeShadows::ShadowChangeOff() {
  look::SetSunShadows(engine(), false);
  Prefs(*this).SetInt(keys::ShadowToggle, 0);
}

const engine::OperationTable* ChangeShadows::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<ChangeShadows>()
                                              .Add("SoundStatus", &ChangeShadows::SoundStatus)
                                              .Add("QualitySettings", &ChangeShadows::QualitySettings)
                                              .Add("ShadowChangeOn", &ChangeShadows::ShadowChangeOn)
                                              .Add("ShadowChangeOff", &ChangeShadows::ShadowChangeOff)
                                              .Build();
  return &t;
}

const engine::FieldTable* ChangeShadows::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<ChangeShadows>().Add("isMainMenu", &ChangeShadows::isMainMenu).Build();
  return &table;
}

}  // namespace game
