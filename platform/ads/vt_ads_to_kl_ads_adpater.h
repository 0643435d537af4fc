// The game's ad facade answered by the unit registry.
#pragma once

#include <string>

#include "game/flow/platform_facades.h"

namespace Vantor {

class VTAdsToKLAdsAdpater : public Tesk::IADSAdapter {
public:
    // Once: the unit ids (with "-zh" on a Chinese desktop build), then the
    // four units in order: banner, rectangle, interstitial, rewarded video.
    void Init(const std::string& adsConfig, float scaleFactor, bool isZhAds);
    bool Initialized() const { return m_IsInit; }

    void ShowBanner(const std::string& adsID) override;
    void ShowBanner(const std::string& adsID, eng::Vec3 pos,
                    const eng::render::Camera* camera) override;
    void HideBanner(const std::string& adsID) override;
    void ForceUpdatePosition(const std::string& adsID, int x, int y) override;
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override;
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string& adsID) override;
    bool AdsIsReady(const std::string& adsID) override;

private:
    bool m_IsInit = false;
};

}  // namespace Vantor
