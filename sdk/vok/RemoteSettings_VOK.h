#pragma once
// This game's remote settings, chiefly its ad unit ids, as the maker's web
// server delivers them. Field order is the settings file's member order.

#include <string>

namespace vok {

struct RemoteSettings_VOK {
  std::string unityAdsIOS;           // video ad network game id, iOS
  std::string unityAdsGP;            // video ad network game id, Android
  std::string admobIOSAppID;
  std::string admobIOSInterstitial;
  std::string admobIOSRewarded;
  std::string admobIOSBanner;
  std::string admobIOSNative;
  std::string admobGPAppID;
  std::string admobGPInterstitial;
  std::string admobGPRewarded;
  std::string admobGPBanner;
  std::string admobGPNative;
  std::string creativeGroup;         // the creative group text is <urlCreativesGroups><this>.txt
  bool operator==(const RemoteSettings_VOK&) const = default;
};

}  // namespace vok
