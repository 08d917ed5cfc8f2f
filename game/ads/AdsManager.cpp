/*
 * Passes the screens' ad requests on to the mediation behaviour in admobscript and keeps no ad
 * state itself. Awake must run first, since it publishes the instance through AdsM. Each request
 * checks the reference before using it, so without a mediation a request does nothing, or for an
 * interstitial only logs.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/GoogleMobileAdsMediationScript.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

namespace game {

engine::Ref<AdsManager> AdsManager::AdsM;

const engine::OperationTable* AdsManager::operations() const {
  // Built once, on the first call, and shared by all instances.
  static const engine::OperationTable t = engine::OperationsOf<AdsManager>()
                                              .Add("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
                                              .Add("ShowAdmobRewardedVideo", &AdsManager::ShowAdmobRewardedVideo)
                                              .Add("ShowInterstitial", &AdsManager::ShowInterstitial)
                                              .Add("RequestBanner", &AdsManager::RequestBanner)
                                              .Add("DestroyBanner", &AdsManager::DestroyBanner)
                                              .Build();
  return &t;
}

const engine::FieldTable* AdsManager::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<AdsManager>().Add("admobscript", &AdsManager::admobscript).Required().Build();
  return &table;
}

void AdsManager::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  if (!AdsM) AdsM = this;
  log().Info("*** Ad Manager Instance Created");
}

// An unset reference counts as no video ready; the && stops before it is followed.
bool AdsManager::HasRewardedVideo() const { return admobscript && admobscript->HasSRewardedVideo(); }

void AdsManager::ShowRewardedVideo() {
  // The readiness test covers the null check too, so the reference can be followed here.
  if (HasRewardedVideo()) admobscript->ShowRewardedVideo();
}

// Without the readiness check: the mediation logs its own not-ready line.
void AdsManager::ShowAdmobRewardedVideo() {
  if (admobscript) admobscript->ShowRewardedVideo();
}

void AdsManager::ShowInterstitial() {
  // The else covers both a missing mediation and an interstitial still loading, so the log line
  // does not tell them apart.
  if (admobscript && admobscript->InterstitialLoaded()) admobscript->ShowInterstitial();
  else log().Info("Interstitial Not Loaded Yet");
}

void AdsManager::RequestBanner() {
  if (admobscript) admobscript->RequestBanner();
}

void AdsManager::DestroyBanner() {
  if (admobscript) admobscript->DestroyBanner();
}

}  // namespace game
