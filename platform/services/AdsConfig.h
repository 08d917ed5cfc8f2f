#pragma once
// How the local ads network behaves: fill rate, load latency, forced
// failures and the watch timings, read from "ads.json" in the data folder.
// Every member is optional; a missing file plays with the defaults.
//
//   {"fill": 0.8, "loadLatencySeconds": 0.5,
//    "loadFailure": {"interstitial": "Network error"}, "showFailure": "",
//    "reward": {"amount": 10, "type": "Star"},
//    "rewardCountdownSeconds": 5, "interstitialSeconds": 3}

#include <filesystem>
#include <string>

#include "platform/services/AdTypes.h"

namespace engine {

class Log;

struct AdsConfig {
  static constexpr const char* kFileName = "ads.json";

  double fill = 1;                 // chance 0..1 that a load fills
  // Seconds on the network's clock (AdNetwork::Timing): the game's own in a game.
  double initSeconds = 0.1;        // until the initialisation callback
  double loadLatencySeconds = 0.25;  // from a load request to its result
  // Error texts that make every load of that format fail; empty for none.
  std::string bannerLoadFailure, interstitialLoadFailure, rewardedLoadFailure;
  std::string showFailure;         // makes every full-screen show fail with this text
  double rewardAmount = 10;
  std::string rewardType = "Star";
  float rewardCountdownSeconds = 5;  // unscaled game seconds before a rewarded ad pays
  float interstitialSeconds = 3;     // how long a headless run watches an interstitial
  float watchTailSeconds = 0.5f;     // a headless run closes a rewarded ad this long after its reward

  const std::string& LoadFailure(AdKind kind) const;

  // Defaults for a missing file; an unreadable or malformed file, or a value
  // out of range, is logged as FILE:LINE and that value keeps its default.
  static AdsConfig Load(const std::filesystem::path& file, Log& log);
  static AdsConfig Parse(const std::string& text, const std::string& fileName, Log& log);
};

}  // namespace engine
