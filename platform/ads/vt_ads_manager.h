// The registry of ad units by id, and the receiver of the plug-in's ad
// callbacks: each is queued for the main thread, then given to its unit.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/vt_ads_unit.h"

namespace eng::render {
class Camera;
}

namespace Vantor {

class VTAdsManager : public IVTADSListener {
public:
    static constexpr const char* RewardedVideoOver_ADS = "RewardedVideoOverADS";
    static constexpr const char* Interstitial_Opened = "InterstitialOpened";
    static constexpr const char* Interstitial_Closed = "InterstitialClosed";

    static VTAdsManager& SP();
    // Forgets the units and stops listening (tests).
    void Reset();

    // Hands the configuration to the plug-in, becomes its ad listener and
    // creates and loads every unit, in the order given.
    void Init(std::vector<std::unique_ptr<VTAdsUnit>> units, const std::string& adsConfig,
              float scaleFactor);

    VTAdsCode ShowAds(const std::string& id);
    VTAdsCode ShowAds(const std::string& id, eng::Vec3 pos, const eng::render::Camera* camera);
    void HideAds(const std::string& id);
    void ForceUpdatePosition(const std::string& id, int x, int y);
    bool AdsIsPermission(const std::string& id);
    bool AdsIsReady(const std::string& id);
    VTAdsUnit* Unit(const std::string& id);

    // Any thread: queued, then run on the main thread.
    void onAdLoaded(const std::string& adsID) override;
    void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) override;
    void onAdStarted(const std::string& adsID) override;
    void onAdOpened(const std::string& adsID) override;
    void onAdClosed(const std::string& adsID) override;
    void onAdLeftApplication(const std::string& adsID) override;
    void onAdRewarded(const std::string& adsID, const std::string& type, float amount) override;
    void onAdCompleted(const std::string& adsID) override;
    void onAdClicked(const std::string& adsID) override;

private:
    template <class F>
    void onMain(const std::string& adsID, F f);

    std::map<std::string, std::unique_ptr<VTAdsUnit>> m_ADSUnits;
    VTAdsUnit* m_VTAdsUnit = nullptr;  // the unit of the last look-up
};

}  // namespace Vantor
