// One ad unit: drives one plug-in ad id, reloads after a failed load, and
// turns the plug-in's callbacks (already on the main thread) into game events.
#pragma once

#include <string>

#include "game/flow/platform_facades.h"
#include "platform/bridge/vt_system.h"

namespace Vantor {

using Tesk::VTAdsCode;

class VTAdsUnit {
public:
    explicit VTAdsUnit(std::string adsID, bool rewarded = false);
    virtual ~VTAdsUnit();
    VTAdsUnit(const VTAdsUnit&) = delete;
    VTAdsUnit& operator=(const VTAdsUnit&) = delete;

    virtual VTAdsCode ShowAds();
    virtual void HideAds();
    virtual bool IsShow() const { return m_IsShow; }
    virtual bool AdsIsReady();
    virtual void ForceUpdatePosition(int x, int y);
    virtual void Destory();
    virtual bool IsPermission();
    virtual void onAdLoaded();
    virtual void onAdFailedToLoad();
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdLeftApplication() {}
    virtual void onAdStarted() {}
    virtual void onAdRewarded(const std::string&) {}
    virtual void onAdCompleted() {}
    virtual void onAdClicked() {}

    // Takes the bridge's ad plug-in and creates the id there.
    void Create();
    void Load();

    const std::string& AdsID() const { return m_AdsID; }
    bool IsFailed() const { return m_IsFailed; }
    bool Reloading() const { return m_reloading; }
    float ReLoadTime() const { return m_ReLoadTime; }

protected:
    std::string m_AdsID;
    bool m_IsRewardedVideoAds = false;
    VTADSPlugin* m_VTADSPlugin = nullptr;  // the system's; lives for the process
    float m_ReLoadTime = 45;
    bool m_IsFailed = false;
    bool m_IsShow = false;

private:
    void reload(float);
    bool m_reloading = false;  // the one retry timer of this unit runs
};

class VTBannerUnit : public VTAdsUnit {
public:
    explicit VTBannerUnit(std::string adsID);
    ~VTBannerUnit() override;
    VTAdsCode ShowAds() override;

private:
    void interstitialOpened();
    void interstitialClosed();
    bool m_InterstitialIsShow = false;
};

class VTInterstitialUnit : public VTAdsUnit {
public:
    using VTAdsUnit::VTAdsUnit;
    ~VTInterstitialUnit() override;
    void Init(bool autoShow, float time);
    VTAdsCode ShowAds() override;
    void onAdOpened() override;
    void onAdClosed() override;

private:
    VTAdsCode showInterstitial();
    void timing(float dlt);
    bool m_TimeFullAuto = false;
    float m_FullTime = -1;
    bool m_Timing = false;
    float m_CurTime = 0;
    bool m_TimeFull = false;
};

// Every successful show ends with exactly one "RewardedVideoOverADS" [ok]:
// the reward, or [false] when the video closes (or the next one starts)
// without it. So each waiting request can be told about its own video.
class VTRewardedvideoUnit : public VTAdsUnit {
public:
    explicit VTRewardedvideoUnit(std::string adsID) : VTAdsUnit(std::move(adsID), true) {}
    VTAdsCode ShowAds() override;
    void onAdStarted() override;
    void onAdClosed() override;
    void onAdRewarded(const std::string& type) override;
    bool Playing() const { return m_playing; }

private:
    void over(bool ok);
    bool m_playing = false;  // shown, and its result not yet told
};

}  // namespace Vantor
