#pragma once
// The vocabulary the ads network and its callers share: the three ad
// formats, the events an ad object reports, what travels with an event, and
// the request a load carries.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed, LeftApplication };
inline constexpr int kAdEventCount = 7;

struct AdEventArgs {
  std::string message;     // failure events: the network's error text
  double amount = 0;       // EarnedReward
  std::string rewardType;  // EarnedReward
};

// Called on the network's own thread. A handler must only set flags or post
// work to the main loop, and must not call back into its ad object.
using AdHandler = std::function<void(const AdEventArgs&)>;

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;
};

// The targeting of one load request, as the caller built it.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  AdDate birthday;
  bool tagForChildDirectedTreatment = false;
  std::map<std::string, std::string> extras;
};

}  // namespace engine
