#pragma once
// Key names of the remote ad identifiers and the rating link, as the remote
// settings bridge and the ad code address them. No behaviour.

#include <string_view>

namespace game {

struct Constant {
  static constexpr std::string_view AndriodAppId = "AndriodAppId";
  static constexpr std::string_view IosAppId = "IosAppId";
  static constexpr std::string_view AndriodBanner = "AndriodBanner";
  static constexpr std::string_view IosBanner = "IosBanner";
  static constexpr std::string_view AndriodInterstitial = "AndriodInterstitial";
  static constexpr std::string_view IosInterstitial = "IosInterstitial";
  static constexpr std::string_view AndroidRewarded = "AndroidRewarded";
  static constexpr std::string_view IosRewarded = "IosRewarded";
  static constexpr std::string_view Andriod_UAds = "Andriod_UAds";
  static constexpr std::string_view Ios_UAds = "Ios_UAds";
  static constexpr std::string_view RateURL = "RateURL";
  static constexpr std::string_view TotalStar = "TotalStar";
};

}  // namespace game
