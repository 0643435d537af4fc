/*
 * Translates the game's ad calls into requests on VTAdsManager, using the ids held in
 * KLADSManager. Init builds the units and sets m_IsInit; until then banner calls do nothing, the
 * show calls return Error and the queries return false. Show results are passed on as the plain
 * int value of VTAdsCode.
 */
#include "platform/ads/vt_ads_to_kl_ads_adpater.h"

#include "game/flow/lang_utils.h"
#include "platform/ads/vt_ads_manager.h"

namespace Vantor {

using Tesk::KLADSManager;

void VTAdsToKLAdsAdpater::Init(const std::string& adsConfig, float scaleFactor, bool isZhAds) {
    // A second run would append the suffix again and build the units anew.
    if (m_IsInit) return;
    // The shared ids are changed in place, so that later calls reading them from KLADSManager name
    // the same units: an id "x" becomes "x-zh" for both the unit and the show call.
    if (isZhAds && Tesk::KLHelpUtils::SystemLanguage() == "zh-cn")
        for (std::string* id :
             {&KLADSManager::BannerAdsID, &KLADSManager::RectAdsID,
              &KLADSManager::InterstitialAdsID, &KLADSManager::RewardedvideoAdsID})
            *id += "-zh";
    std::vector<std::unique_ptr<VTAdsUnit>> units;
    units.push_back(std::make_unique<VTBannerUnit>(KLADSManager::BannerAdsID));
    units.push_back(std::make_unique<VTBannerUnit>(KLADSManager::RectAdsID));
    auto interstitial = std::make_unique<VTInterstitialUnit>(KLADSManager::InterstitialAdsID);
    // No auto show and a time of -1, which is not above 0: no timer starts, and each ShowAds call
    // tries the plug-in directly.
    interstitial->Init(false, -1);
    units.push_back(std::move(interstitial));
    units.push_back(std::make_unique<VTRewardedvideoUnit>(KLADSManager::RewardedvideoAdsID));
    VTAdsManager::SP().Init(std::move(units), adsConfig, scaleFactor);
    m_IsInit = true;
}

void VTAdsToKLAdsAdpater::ShowBanner(const std::string& adsID) {
    if (m_IsInit) VTAdsManager::SP().ShowAds(adsID);
}

void VTAdsToKLAdsAdpater::ShowBanner(const std::string& adsID, eng::Vec3 pos,
                                     const eng::render::Camera* camera) {
    if (m_IsInit) VTAdsManager::SP().ShowAds(adsID, pos, camera);
}

void VTAdsToKLAdsAdpater::HideBanner(const std::string& adsID) {
    if (m_IsInit) VTAdsManager::SP().HideAds(adsID);
}

void VTAdsToKLAdsAdpater::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_IsInit) VTAdsManager::SP().ForceUpdatePosition(adsID, x, y);
}

int VTAdsToKLAdsAdpater::ShowInterstitial() {
    if (!m_IsInit) return static_cast<int>(VTAdsCode::Error);
    return static_cast<int>(VTAdsManager::SP().ShowAds(KLADSManager::InterstitialAdsID));
}

int VTAdsToKLAdsAdpater::ShowRewardedVideo() {
    if (!m_IsInit) return static_cast<int>(VTAdsCode::Error);
    return static_cast<int>(VTAdsManager::SP().ShowAds(KLADSManager::RewardedvideoAdsID));
}

bool VTAdsToKLAdsAdpater::AdsIsPermission(const std::string& adsID) {
    return m_IsInit && VTAdsManager::SP().AdsIsPermission(adsID);
}

bool VTAdsToKLAdsAdpater::AdsIsReady(const std::string& adsID) {
    return m_IsInit && VTAdsManager::SP().AdsIsReady(adsID);
}

}  // namespace Vantor
