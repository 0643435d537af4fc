/*
 * Passes show, hide and load requests to the ad plug-in and keeps the state needed to interpret
 * its callbacks. Create must come before the other calls, as it fetches the plug-in pointer; while
 * that is null, nothing is sent and readiness is false. Interstitials and banners are linked
 * through the event bus: an opened interstitial hides the banners, a closed one brings back those
 * still wanted. A rewarded video tracks one pending result and reports it as an event.
 */
#include "platform/ads/vt_ads_unit.h"

#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"
#include "platform/ads/vt_ads_manager.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"

namespace Vantor {

VTAdsUnit::VTAdsUnit(std::string adsID, bool rewarded)
    : m_AdsID(std::move(adsID)), m_IsRewardedVideoAds(rewarded) {}

VTAdsUnit::~VTAdsUnit() {
    // The schedule holds handlers bound to this unit; left there, they could run on a destroyed
    // object.
    VTSchedule::SP().RemoveAllSchedule(this);
}

void VTAdsUnit::Create() {
    m_VTADSPlugin = VTPluginSDKMgr::VTADSPlugin();
    if (m_VTADSPlugin) m_VTADSPlugin->Create(m_AdsID);
}

void VTAdsUnit::Load() {
    if (m_VTADSPlugin) m_VTADSPlugin->LoadAds(m_AdsID);
}

VTAdsCode VTAdsUnit::ShowAds() {
    m_IsShow = true;
    return VTAdsCode::None;
}

void VTAdsUnit::HideAds() {
    m_IsShow = false;
    if (m_VTADSPlugin) m_VTADSPlugin->HideAds(m_AdsID);
}

bool VTAdsUnit::AdsIsReady() {
    return m_VTADSPlugin && m_VTADSPlugin->AdsIsReady(m_AdsID);
}

void VTAdsUnit::ForceUpdatePosition(int x, int y) {
    if (m_VTADSPlugin) m_VTADSPlugin->ForceUpdatePosition(m_AdsID, x, y);
}

void VTAdsUnit::Destory() {
    if (m_VTADSPlugin) m_VTADSPlugin->Destory(m_AdsID);
}

bool VTAdsUnit::IsPermission() {
    return m_VTADSPlugin && m_VTADSPlugin->IsPermission(m_AdsID);
}

void VTAdsUnit::onAdLoaded() {
    m_IsFailed = false;
    if (m_reloading)
        VTSchedule::SP().RemoveSchedule(VTLoopHandler::Bind(&VTAdsUnit::reload, this), this);
    m_reloading = false;
}

void VTAdsUnit::onAdFailedToLoad() {
    m_IsFailed = true;
    // One timer per unit, however many loads fail before one succeeds.
    if (m_reloading) return;
    m_reloading = true;
    VTSchedule::SP().AddScheduleTimer(VTLoopHandler::Bind(&VTAdsUnit::reload, this), this,
                                      m_ReLoadTime, false);
}

void VTAdsUnit::reload(float) {
    Load();
}

// ---- banner ----

VTBannerUnit::VTBannerUnit(std::string adsID) : VTAdsUnit(std::move(adsID)) {
    // Both handlers capture this, so the destructor has to remove them from the bus.
    auto& bus = VTEventManager::SP();
    bus.AddEvent(
        VTAdsManager::Interstitial_Opened,
        [this](const std::string&, const VTEventArgs&) { interstitialOpened(); }, this);
    bus.AddEvent(
        VTAdsManager::Interstitial_Closed,
        [this](const std::string&, const VTEventArgs&) { interstitialClosed(); }, this);
}

VTBannerUnit::~VTBannerUnit() {
    VTEventManager::SP().RemoveAllEvent(this);
}

VTAdsCode VTBannerUnit::ShowAds() {
    // Records the wish even while an interstitial is open; interstitialClosed then does the actual
    // show.
    m_IsShow = true;
    if (!m_InterstitialIsShow && m_VTADSPlugin) m_VTADSPlugin->ShowAds(m_AdsID);
    return VTAdsCode::None;
}

void VTBannerUnit::interstitialOpened() {
    m_InterstitialIsShow = true;
    if (m_IsShow && m_VTADSPlugin) m_VTADSPlugin->HideAds(m_AdsID);  // still wanted
}

void VTBannerUnit::interstitialClosed() {
    m_InterstitialIsShow = false;
    // A HideAds call made during the interstitial has cleared m_IsShow, so the banner then stays
    // hidden.
    if (m_IsShow && m_VTADSPlugin) m_VTADSPlugin->ShowAds(m_AdsID);
}

// ---- interstitial ----

VTInterstitialUnit::~VTInterstitialUnit() = default;

void VTInterstitialUnit::Init(bool autoShow, float time) {
    m_TimeFullAuto = autoShow;
    m_FullTime = time;
    // A time above 0 starts the clock. With autoShow the ad shows itself when the time is reached;
    // otherwise it is the least wait before a ShowAds call can succeed.
    if (time > 0) {
        m_Timing = true;
        VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&VTInterstitialUnit::timing, this),
                                          this, false);
    }
}

VTAdsCode VTInterstitialUnit::showInterstitial() {
    // AdsIsReady is false without a plug-in, so the pointer below needs no check of its own.
    if (!AdsIsReady()) return VTAdsCode::NoReady;
    m_VTADSPlugin->ShowAds(m_AdsID);
    return VTAdsCode::OK;
}

VTAdsCode VTInterstitialUnit::ShowAds() {
    if (m_TimeFullAuto) return VTAdsCode::None;
    // Without a wait time each call tries at once. With 60, calls return None until timing has
    // counted to 60 and set m_TimeFull; a successful show then starts the next 60. NoReady keeps
    // m_TimeFull, so the next call can try again straight away.
    if (m_FullTime <= 0) return showInterstitial();
    if (!m_TimeFull) return VTAdsCode::None;
    const VTAdsCode code = showInterstitial();
    if (code == VTAdsCode::OK) {
        m_TimeFull = false;
        m_Timing = true;
        VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&VTInterstitialUnit::timing, this),
                                          this, false);
    }
    return code;
}

void VTInterstitialUnit::timing(float dlt) {
    if (!m_Timing) return;
    m_CurTime += dlt;
    if (m_CurTime < m_FullTime) return;
    if (!m_TimeFullAuto) {
        m_TimeFull = true;
        m_Timing = false;
        m_CurTime = 0;
        VTSchedule::SP().RemoveSchedule(VTLoopHandler::Bind(&VTInterstitialUnit::timing, this),
                                        this);
        return;
    }
    // m_CurTime goes back to 0 only after a show, so an ad that is not ready is tried again on
    // later ticks.
    if (!m_IsFailed && showInterstitial() == VTAdsCode::OK) m_CurTime = 0;
}

void VTInterstitialUnit::onAdOpened() {
    VTPluginSDKMgr::SetAppPauseOnBackground(true);
    VTEventManager::SP().ExecuteEvent(VTAdsManager::Interstitial_Opened, {});
}

void VTInterstitialUnit::onAdClosed() {
    VTPluginSDKMgr::SetAppPauseOnBackground(false);
    VTEventManager::SP().ExecuteEvent(VTAdsManager::Interstitial_Closed, {});
    Load();
}

// ---- rewarded video ----

VTAdsCode VTRewardedvideoUnit::ShowAds() {
    if (!IsPermission()) return VTAdsCode::NoPermission;
    if (!AdsIsReady()) return VTAdsCode::NoReady;
    // A video that never reported its end must not take the next one's result.
    if (m_playing) over(false);
    // Set after over(false), which clears the flag; the other order would make onAdRewarded drop
    // the new video's reward.
    m_playing = true;
    m_VTADSPlugin->ShowAds(m_AdsID);
    return VTAdsCode::OK;
}

void VTRewardedvideoUnit::onAdStarted() {
    VTPluginSDKMgr::SetAppPauseOnBackground(true);
}

void VTRewardedvideoUnit::onAdClosed() {
    VTPluginSDKMgr::SetAppPauseOnBackground(false);
    // Still playing here means no reward was reported, so the result is false. After a reward the
    // flag is already clear and no second event goes out.
    if (m_playing) over(false);
    Load();
}

void VTRewardedvideoUnit::onAdRewarded(const std::string& type) {
    if (!m_playing) return;  // a second report of one video pays nothing
    over(type == "complete");
}

void VTRewardedvideoUnit::over(bool ok) {
    // Cleared before the event, so a handler that shows the next video at once keeps the flag that
    // ShowAds sets.
    m_playing = false;
    VTEventManager::SP().ExecuteEvent(VTAdsManager::RewardedVideoOver_ADS, {VTBox(ok)});
}

}  // namespace Vantor
