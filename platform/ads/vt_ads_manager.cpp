/*
 * Routes ad requests from the game to the unit with the given id, and plug-in callbacks back to
 * that same unit. Init must run first, since it fills the map that the look-ups use; before that,
 * or for an unknown id, requests return Null or false or do nothing. Callbacks go through onMain,
 * which looks the unit up only when the queued task runs, so the calling thread does not touch the
 * map.
 */
#include "platform/ads/vt_ads_manager.h"

#include "engine/core/log.h"
#include "framework/director/loom.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"
#include "platform/bridge/vt_plugin_sdk_utils.h"

namespace Vantor {

VTAdsManager& VTAdsManager::SP() {
    static VTAdsManager manager;
    return manager;
}

void VTAdsManager::Reset() {
    // Another listener may have taken the slot since Init; it is left in place.
    if (VTPluginSDKMgr::ADSListener() == this) VTPluginSDKMgr::ADSListener(nullptr);
    m_ADSUnits.clear();
    m_VTAdsUnit = nullptr;
}

void VTAdsManager::Init(std::vector<std::unique_ptr<VTAdsUnit>> units, const std::string& adsConfig,
                        float scaleFactor) {
    // The listener is set before the plug-in starts, so a callback raised during InitADS already
    // has a receiver.
    VTPluginSDKMgr::ADSListener(this);
    VTPluginSDKMgr::InitADS(adsConfig, scaleFactor);
    Loom::Initialize();
    for (auto& unit : units) {
        unit->Create();
        unit->Load();
        std::string id = unit->AdsID();
        // A later unit with the same id replaces the earlier one, which is destroyed here.
        m_ADSUnits[id] = std::move(unit);
    }
}

VTAdsUnit* VTAdsManager::Unit(const std::string& id) {
    auto it = m_ADSUnits.find(id);
    // Points into the map without owning; a miss sets it to null instead of keeping the previous
    // unit.
    m_VTAdsUnit = it == m_ADSUnits.end() ? nullptr : it->second.get();
    return m_VTAdsUnit;
}

VTAdsCode VTAdsManager::ShowAds(const std::string& id) {
    VTAdsUnit* u = Unit(id);
    return u ? u->ShowAds() : VTAdsCode::Null;
}

VTAdsCode VTAdsManager::ShowAds(const std::string& id, eng::Vec3 pos,
                                const eng::render::Camera* camera) {
    VTAdsUnit* u = Unit(id);
    if (!u) return VTAdsCode::Null;
    const auto [x, y] = VTPluginSDKUtils::GetCustomBannerPosition(pos, camera);
    // The unit is shown first and moved after; the code returned is that of the show.
    const VTAdsCode code = u->ShowAds();
    u->ForceUpdatePosition(x, y);
    return code;
}

void VTAdsManager::HideAds(const std::string& id) {
    if (VTAdsUnit* u = Unit(id)) u->HideAds();
}

void VTAdsManager::ForceUpdatePosition(const std::string& id, int x, int y) {
    if (VTAdsUnit* u = Unit(id)) u->ForceUpdatePosition(x, y);
}

bool VTAdsManager::AdsIsPermission(const std::string& id) {
    VTAdsUnit* u = Unit(id);
    return u && u->IsPermission();
}

bool VTAdsManager::AdsIsReady(const std::string& id) {
    VTAdsUnit* u = Unit(id);
    return u && u->AdsIsReady();
}

template <class F>
void VTAdsManager::onMain(const std::string& adsID, F f) {
    // The id is captured by value because the caller's string may be gone when the task runs. A
    // unit dropped by Reset in the meantime is skipped, not called through a stale pointer.
    Loom::QueueOnMainThread([this, adsID, f](const std::any&) {
        if (VTAdsUnit* u = Unit(adsID)) f(*u);  // ids without a unit are ignored
    });
}

void VTAdsManager::onAdLoaded(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdLoaded(); });
}

void VTAdsManager::onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) {
    onMain(adsID, [errorReason](VTAdsUnit& u) {
        eng::log::info("ad unit ", u.AdsID(), " failed to load: ", errorReason);
        u.onAdFailedToLoad();
    });
}

void VTAdsManager::onAdStarted(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdStarted(); });
}

void VTAdsManager::onAdOpened(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdOpened(); });
}

void VTAdsManager::onAdClosed(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdClosed(); });
}

void VTAdsManager::onAdLeftApplication(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdLeftApplication(); });
}

void VTAdsManager::onAdRewarded(const std::string& adsID, const std::string& type, float) {
    // The amount is dropped; the unit decides by the type alone.
    onMain(adsID, [type](VTAdsUnit& u) { u.onAdRewarded(type); });
}

void VTAdsManager::onAdCompleted(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdCompleted(); });
}

void VTAdsManager::onAdClicked(const std::string& adsID) {
    onMain(adsID, [](VTAdsUnit& u) { u.onAdClicked(); });
}

}  // namespace Vantor
