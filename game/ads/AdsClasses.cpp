/*
 * Pairs each ads behaviour's class with the name under which scene files refer to it.
 */
#include "game/ads/AdsClasses.h"

#include "game/ads/AdRewardManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DefaultAdSettings.h"
#include "game/ads/GoogleMobileAdsMediationScript.h"
#include "game/ads/VideoAdsButton.h"
#include "platform/core/ClassRegistry.h"

namespace game {

void RegisterAdsClasses(engine::ClassRegistry& r) {
  // This string equals the class's typeName; change the two together.
  r.Add<AdRewardManager>("AdRewardManager");
  r.Add<AdsManager>("AdsManager");
  r.Add<DefaultAdSettings>("DefaultAdSettings");
  r.Add<GoogleMobileAdsMediationScript>("GoogleMobileAdsMediationScript");
  r.Add<VideoAdsButton>("VideoAdsButton");
}

}  // namespace game
