#pragma once
// This game's remote settings, chiefly its ad unit ids, as the maker's web
// server delivers them. Field order is the settings file's member order.

#include <array>
#include <string>
#include <utility>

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

// Every field with its name, in declaration order: the member names of the
// JSON text and of the settings file.
inline constexpr std::array<std::pair<const char*, std::string RemoteSettings_VOK::*>, 13> kRemoteSettingsFields = {{
    {"unityAdsIOS", &RemoteSettings_VOK::unityAdsIOS},
    {"unityAdsGP", &RemoteSettings_VOK::unityAdsGP},
    {"admobIOSAppID", &RemoteSettings_VOK::admobIOSAppID},
    {"admobIOSInterstitial", &RemoteSettings_VOK::admobIOSInterstitial},
    {"admobIOSRewarded", &RemoteSettings_VOK::admobIOSRewarded},
    {"admobIOSBanner", &RemoteSettings_VOK::admobIOSBanner},
    {"admobIOSNative", &RemoteSettings_VOK::admobIOSNative},
    {"admobGPAppID", &RemoteSettings_VOK::admobGPAppID},
    {"admobGPInterstitial", &RemoteSettings_VOK::admobGPInterstitial},
    {"admobGPRewarded", &RemoteSettings_VOK::admobGPRewarded},
    {"admobGPBanner", &RemoteSettings_VOK::admobGPBanner},
    {"admobGPNative", &RemoteSettings_VOK::admobGPNative},
    {"creativeGroup", &RemoteSettings_VOK::creativeGroup},
}};

}  // namespace vok
