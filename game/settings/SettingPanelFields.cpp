// The operations and fields the scene files bind, apart from the logic.
#include "game/settings/SceneLook.h"
#include "game/settings/SettingPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace game {

// Lists the methods that can be called by name. The strings are what the scene files bind to, so
// odd spellings such as "qualiySetting_" must stay even if the C++ method is renamed. ShowTab is
// left out: it is private and reached through the three tab methods.
const engine::OperationTable* SettingPanel::operations() const {
  // Built once on the first call and shared by every panel, so nothing specific to one instance
  // may go in. The methods differ in what they take (nothing, a string, an int, a bool or an
  // object pointer), and changing a parameter type also changes what a caller by name has to
  // supply.
  static const engine::OperationTable t = engine::OperationsOf<SettingPanel>()
                                              .Add("SetControl", &SettingPanel::SetControl)
                                              .Add("SetCotrolUI", &SettingPanel::SetCotrolUI)
                                              .Add("qualiySetting_", &SettingPanel::qualiySetting_)
                                              .Add("Qualitysetter_", &SettingPanel::Qualitysetter_)
                                              .Add("ShadowChangeOn", &SettingPanel::ShadowChangeOn)
                                              .Add("ShadowChangeOff", &SettingPanel::ShadowChangeOff)
                                              .Add("Traffic", &SettingPanel::Traffic)
                                              .Add("MusicVolume", &SettingPanel::MusicVolume)
                                              .Add("SoundVolume", &SettingPanel::SoundVolume)
                                              .Add("SetPlayerPref", &SettingPanel::SetPlayerPref)
                                              .Add("SoundStatus", &SettingPanel::SoundStatus)
                                              .Add("Sound", &SettingPanel::Sound)
                                              .Add("SoundDisplayyPanel", &SettingPanel::SoundDisplayyPanel)
                                              .Add("ControlPanel", &SettingPanel::ControlPanel)
                                              .Add("StatesPanel", &SettingPanel::StatesPanel)
                                              .Add("Open", &SettingPanel::Open)
                                              .Add("Close", &SettingPanel::Close)
                                              .Build();
  return &t;
}

// Eight references are marked Required, yet the panel's logic still tests each before use. A value
// bound to musicSource is kept by OnEnable, whereas one bound to gameManager is replaced by the
// tag lookup in Start.
const engine::FieldTable* SettingPanel::fields() const {
  // The last entry, "qualityPreset", has no member behind it: reading asks the engine and writing
  // sets it directly. The setter drops the success result, so reading the value back is how to
  // tell whether a level was taken. It doesn't touch the stored quality either: write 0 while 2 is
  // stored, and the next Qualitysetter_ puts 2 back.
  static const engine::FieldTable table =
      engine::FieldsOf<SettingPanel>()
          .Add("soundON", &SettingPanel::soundON)
          .Add("soundOFF", &SettingPanel::soundOFF)
          .Add("onImage_", &SettingPanel::onImage_)
          .Add("offImage_", &SettingPanel::offImage_)
          .Add("lowSetting", &SettingPanel::lowSetting).Required()
          .Add("highSetting", &SettingPanel::highSetting).Required()
          .Add("shadowOn", &SettingPanel::shadowOn).Required()
          .Add("shadowOff", &SettingPanel::shadowOff).Required()
          .Add("trafficOn", &SettingPanel::trafficOn).Required()
          .Add("trafficOff", &SettingPanel::trafficOff).Required()
          .Add("music", &SettingPanel::music).Required()
          .Add("sound", &SettingPanel::sound).Required()
          .Add("tiltCtrl", &SettingPanel::tiltCtrl)
          .Add("buttonCtrl", &SettingPanel::buttonCtrl)
          .Add("wheelCtrl", &SettingPanel::wheelCtrl)
          .Add("soundDisplay", &SettingPanel::soundDisplay)
          .Add("controlButton", &SettingPanel::controlButton)
          .Add("statesButton", &SettingPanel::statesButton)
          .Add("soundDisplayPanel", &SettingPanel::soundDisplayPanel)
          .Add("control", &SettingPanel::control)
          .Add("statesPanel", &SettingPanel::statesPanel)
          .Add("musicVolume", &SettingPanel::musicVolume)
          .Add("soundVolume", &SettingPanel::soundVolume)
          .Add("isMainMenu", &SettingPanel::isMainMenu)
          .Add("gameManager", &SettingPanel::gameManager)
          .Add("musicSource", &SettingPanel::musicSource)
          // The engine's quality preset as it stands (-1 without presets).
          .Property<int>(
              "qualityPreset", [](const SettingPanel& p) { return look::QualityPreset(p.engine()); },
              [](SettingPanel& p, int level) { look::SetQualityPreset(p.engine(), level); })
          .Build();
  // The table has static storage, so the pointer stays valid after the call and the caller must
  // not free it.
  return &table;
}

}  // namespace game
