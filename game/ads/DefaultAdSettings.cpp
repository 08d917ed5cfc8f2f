/*
 * Stores the ad unit settings in the preferences, then switches on the ads manager's object.
 * OnEnable starts Apply once per instance; Apply calls WriteKeys first and activates the object
 * last, so whatever wakes with it finds the ids already stored.
 */
#include "game/ads/DefaultAdSettings.h"

#include "game/flow/Constant.h"
#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::FieldTable* DefaultAdSettings::fields() const {
  using D = DefaultAdSettings;
  // The strings live in the nested settings struct, not on the behaviour itself, so getters and
  // setters are made from a member pointer. The explicit return type matters: without it the
  // lambda would return a copy of the string.
  auto text = [](std::string AdUnitSettings::*m) {
    return [m](const D& d) -> const std::string& { return d.settings.*m; };
  };
  auto set = [](std::string AdUnitSettings::*m) { return [m](D& d, const std::string& v) { d.settings.*m = v; }; };
  static const engine::FieldTable table =
      engine::FieldsOf<D>()
          .Add("adsManager", &D::adsManager)
          .Required()
          .Property<std::string>("androidBanner", text(&AdUnitSettings::androidBanner), set(&AdUnitSettings::androidBanner))
          .Property<std::string>("androidInterstitial", text(&AdUnitSettings::androidInterstitial),
                                 set(&AdUnitSettings::androidInterstitial))
          .Property<std::string>("androidRewarded", text(&AdUnitSettings::androidRewarded),
                                 set(&AdUnitSettings::androidRewarded))
          .Build();
  return &table;
}

void DefaultAdSettings::OnEnable() {
  // The flag is set before the coroutine starts, so disabling and enabling the object again does
  // not repeat the work.
  if (applied_) return;
  applied_ = true;
  StartCoroutine(Apply());
}

engine::Coroutine DefaultAdSettings::Apply() {
  auto& prefs = Prefs(*this);
  WriteKeys();
  // A missing key reads as 0, which marks the first run. The flag is then stored, so later runs
  // skip the wait and activate the ads manager at once.
  if (prefs.GetInt(keys::Initiilzed, 0) == 0) {
    prefs.SetInt(keys::Initiilzed, 1);
    co_await engine::EndOfFrame();
  }
  if (adsManager) adsManager->SetActive(true);
}

// In the order the bridge writes them.
void DefaultAdSettings::WriteKeys() {
  // The values are written on every run, not just the first, so these settings replace whatever an
  // earlier run stored.
  auto& prefs = Prefs(*this);
  const AdUnitSettings& s = settings;
  prefs.SetString(Constant::AndriodAppId, s.androidAppId);
  prefs.SetString(Constant::IosAppId, s.iosAppId);
  prefs.SetString(Constant::AndriodBanner, s.androidBanner);
  prefs.SetString(Constant::IosBanner, s.iosBanner);
  prefs.SetString(Constant::AndriodInterstitial, s.androidInterstitial);
  prefs.SetString(Constant::IosInterstitial, s.iosInterstitial);
  prefs.SetString(Constant::AndroidRewarded, s.androidRewarded);
  prefs.SetString(Constant::IosRewarded, s.iosRewarded);
  prefs.SetString(Constant::Andriod_UAds, s.androidSecondNetwork);
  prefs.SetString(Constant::Ios_UAds, s.iosSecondNetwork);
}

}  // namespace game
