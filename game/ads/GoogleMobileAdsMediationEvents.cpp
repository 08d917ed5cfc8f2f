// The mediation's ad event handlers and the adapters' consent settings.
// Each handler logs one line; only the reward handlers act.

#include <charconv>

#include "game/ads/AdRewardManager.h"
#include "game/ads/GoogleMobileAdsMediationScript.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"

namespace game {

namespace {

// Shortest general form, no trailing zeros: 10 -> "10", 2.5 -> "2.5".
std::string Amount(double amount) {
  // The shortest form of a double needs at most 24 characters, so 32 hold any value.
  char buf[32];
  // With no format given, to_chars picks fixed or scientific notation, whichever is shorter:
  // 100000 becomes "1e+05". It writes no terminator, so the string is built from the range up to
  // end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void GoogleMobileAdsMediationScript::HandleAdLoaded() { log().Info("HandleAdLoaded event received"); }
void GoogleMobileAdsMediationScript::HandleAdFailedToLoad(const std::string& message) {
  // The logged name differs from the method's, so search the log for HandleFailedToReceiveAd to
  // find failed banner loads.
  log().Info("HandleFailedToReceiveAd event received with message: " + message);
}
void GoogleMobileAdsMediationScript::HandleAdOpened() { log().Info("HandleAdOpened event received"); }
void GoogleMobileAdsMediationScript::HandleAdClosed() { log().Info("HandleAdClosed event received"); }
void GoogleMobileAdsMediationScript::HandleAdLeftApplication() {
  log().Info("HandleAdLeftApplication event received");
}

void GoogleMobileAdsMediationScript::HandleInterstitialLoaded() {
  log().Info("HandleInterstitialLoaded event received");
}
void GoogleMobileAdsMediationScript::HandleInterstitialFailedToLoad(const std::string& message) {
  log().Info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void GoogleMobileAdsMediationScript::HandleInterstitialOpened() {
  log().Info("HandleInterstitialOpened event received");
}
void GoogleMobileAdsMediationScript::HandleInterstitialClosed() {
  log().Info("HandleInterstitialClosed event received");
}
void GoogleMobileAdsMediationScript::HandleInterstitialLeftApplication() {
  log().Info("HandleInterstitialLeftApplication event received");
}

void GoogleMobileAdsMediationScript::HandleRewardedAdLoaded() { log().Info("HandleRewardedAdLoaded event received"); }
// No retry starts here. The reload check in Update asks for another ad as long as
// HasSRewardedVideo is false.
void GoogleMobileAdsMediationScript::HandleRewardedAdFailedToLoad(const std::string& message) {
  log().Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}
void GoogleMobileAdsMediationScript::HandleRewardedAdOpening() {
  log().Info("HandleRewardedAdOpening event received");
}
void GoogleMobileAdsMediationScript::HandleRewardedAdFailedToShow(const std::string& message) {
  log().Info("HandleRewardedAdFailedToShow event received with message: " + message);
}

// Earning and paying out are two steps: this only marks the reward, and HandleRewardedAdClosed
// dispatches it. The amount and type go no further than the log, so 10 coins and 1 coin lead to
// the same dispatch.
void GoogleMobileAdsMediationScript::CallBackRewardedVideo(double amount, const std::string& type) {
  log().Info("HandleRewardedAdRewarded event received for " + Amount(amount) + " " + type);
  rewardState = true;
}

// Closed before the reward was earned: nothing. Without a dispatcher the
// earned reward waits for the close of the next rewarded ad.
void GoogleMobileAdsMediationScript::HandleRewardedAdClosed() {
  log().Info("HandleRewardedAdClosed event received");
  AdRewardManager* rm = AdRewardManager::RM.get();
  if (!rm || !rewardState) return;
  // Cleared before the dispatch, so one earned reward is handed over once even if another close
  // follows.
  rewardState = false;
  rm->RewardMananger(true);
}

// Gives the same answer to four adapters, each through its own call. Without a network the answer
// is dropped and not kept here, so it has to be passed again once Awake has found one.
void GoogleMobileAdsMediationScript::Consent(bool value) {
  if (!network_) return;
  auto& a = network_->adapters();
  a.SetFirstHasUserConsent(value);
  a.SetSecondGdprConsent(value);
  a.SetThirdConsent(value);
  // This adapter takes text pairs instead of a bool: true gives "true" and "1", false gives
  // "false" and "0".
  a.SetFourthConsent({{"gdpr_consent_available", value ? "true" : "false"}, {"gdpr", value ? "1" : "0"}});
}

// Reaches the first adapter only, and like Consent does nothing while there is no network.
void GoogleMobileAdsMediationScript::RestrictAge(bool value) {
  if (network_) network_->adapters().SetFirstIsAgeRestrictedUser(value);
}

}  // namespace game
