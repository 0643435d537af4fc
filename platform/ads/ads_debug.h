// A stand-in adapter that grants every reward at once, for trying paid
// paths while developing. Built only into debug builds, so a shipped game
// can never pay without a video.
#pragma once

#if defined(TESK_ADS_DEBUG)

#include "game/flow/platform_facades.h"

namespace Vantor {

class AdsDebug : public Tesk::IADSAdapter {
public:
    void ShowBanner(const std::string&) override {}
    void ShowBanner(const std::string&, eng::Vec3, const eng::render::Camera*) override {}
    void HideBanner(const std::string&) override {}
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override { return static_cast<int>(Tesk::VTAdsCode::OK); }
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return true; }
};

}  // namespace Vantor

#endif
