/*
 * Answers a rewarded-video request by raising the over event with true before the call returns OK.
 */
#include "platform/ads/ads_debug.h"

#if defined(TESK_ADS_DEBUG)

#include "framework/events/vt_event_manager.h"

namespace Vantor {

int AdsDebug::ShowRewardedVideo() {
    VTEventManager::SP().ExecuteEvent(Tesk::KLADSManager::RewardedVideoOver_ADS, {VTBox(true)});
    return static_cast<int>(Tesk::VTAdsCode::OK);
}

}  // namespace Vantor

#endif
