/*
 * Registers the settings classes under text names, so that they can be referred to by name instead
 * of by C++ type. It also holds the field table of SettingPanelButton, whose class has no source
 * file of its own here.
 */
#include "game/settings/SettingsClasses.h"

#include "game/settings/AchievementData.h"
#include "game/settings/AchievementManager.h"
#include "game/settings/AudioChanger.h"
#include "game/settings/BindingsPanel.h"
#include "game/settings/ChangeShadows.h"
#include "game/settings/GameTips.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingPanelButton.h"
#include "game/settings/ShareButton.h"
#include "game/settings/SoundManager.h"
#include "game/settings/StatesPanel.h"
#include "game/settings/screenshots_.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"

namespace game {

const engine::FieldTable* SettingPanelButton::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<SettingPanelButton>()
                                              .Add("controlButton", &SettingPanelButton::controlButton)
                                              .Add("soundButton", &SettingPanelButton::soundButton)
                                              .Build();
  return &table;
}

// Each class needs its own line here to be known to the registry. For the classes in these
// settings files, such as GameTips, the string equals what typeName() returns, so the two have to
// be changed together.
void RegisterSettingsClasses(engine::ClassRegistry& r) {
  r.Add<AchievementData>("AchievementData");
  r.Add<AchievementManager>("AchievementManager");
  r.Add<AudioChanger>("AudioChanger");
  r.Add<BindingsPanel>("BindingsPanel");
  r.Add<ChangeShadows>("ChangeShadows");
  r.Add<GameTips>("GameTips");
  r.Add<SettingPanel>("SettingPanel");
  r.Add<SettingPanelButton>("SettingPanelButton");
  r.Add<ShareButton>("ShareButton");
  r.Add<SoundManager>("SoundManager");
  r.Add<StatesPanel>("StatesPanel");
  r.Add<screenshots_>("screenshots_");
}

}  // namespace game
