#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/loc/localization.h"
#include "tests/platform/ads_fixture.h"

namespace {

using namespace platformtest;
using Tesk::AdsUtils;
using Tesk::KLADSManager;

struct Request {
    std::vector<bool> got;
    void ask() {
        AdsUtils::ShowRewardedVideo([this](bool ok) { got.push_back(ok); });
    }
};

TEST(RewardedVideo, EachResultReachesTheRequestWhoseVideoItWas) {
    AdsFixture f;
    f.startAds();
    Request unlock, coins;

    // The first video ends without a reward (closed early): only its request hears it.
    unlock.ask();
    f.from().onAdClosed("rewardedvideo");
    f.fx.frames(1);
    coins.ask();
    f.from().onAdRewarded("rewardedvideo", "complete", 1);
    f.fx.frames(1);
    EXPECT_EQ(unlock.got, std::vector<bool>{false});
    EXPECT_EQ(coins.got, std::vector<bool>{true});

    // A plug-in that never reported the first video's end: the second show
    // tells the first request it got nothing, and the reward is the second's.
    Request first, second;
    first.ask();
    second.ask();
    f.from().onAdRewarded("rewardedvideo", "complete", 1);
    f.fx.frames(1);
    EXPECT_EQ(first.got, std::vector<bool>{false});
    EXPECT_EQ(second.got, std::vector<bool>{true});

    // While a video plays the plug-in has none ready: the new request only
    // sees the box, and the playing video's reward stays with its request.
    Request playing, meanwhile;
    playing.ask();
    f.plugin->ready = false;
    meanwhile.ask();
    f.from().onAdRewarded("rewardedvideo", "complete", 1);
    f.from().onAdClosed("rewardedvideo");
    f.fx.frames(1);
    EXPECT_EQ(playing.got, std::vector<bool>{true});
    EXPECT_TRUE(meanwhile.got.empty());
    EXPECT_EQ(f.boxes, std::vector<std::string>{"No RewardedVideo!"});
    EXPECT_EQ(AdsUtils::SP().Waiting(), 0u);
}

TEST(RewardedVideo, RewardTypesAndRepeatedReports) {
    struct Case {
        const char* type;
        bool paid;
    };
    for (Case c :
         {Case{"complete", true}, Case{"skip", false}, Case{"", false}, Case{"Complete", false}}) {
        AdsFixture f;
        f.startAds();
        Request r;
        r.ask();
        f.from().onAdRewarded("rewardedvideo", c.type, 1);
        f.from().onAdRewarded("rewardedvideo", "complete", 1);  // a second report pays nothing
        f.from().onAdClosed("rewardedvideo");
        f.fx.frames(1);
        EXPECT_EQ(r.got, std::vector<bool>{c.paid}) << "type '" << c.type << "'";
        // The closed video makes room for the next one.
        EXPECT_EQ(f.plugin->calls.back(), "LoadAds rewardedvideo");
    }
}

TEST(RewardedVideo, WithoutPermissionOrVideoThePlayerSeesWhyAndNothingIsPaid) {
    AdsFixture f;
    Request r;
    r.ask();  // advertising not set up (no configuration): no permission
    f.startAds();
    f.plugin->permitted = false;
    r.ask();
    f.plugin->permitted = true;
    f.plugin->ready = false;
    r.ask();
    f.fx.frames(2);
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(f.boxes,
              (std::vector<std::string>{"No Permission!", "No Permission!", "No RewardedVideo!"}));
    EXPECT_EQ(std::count(f.plugin->calls.begin(), f.plugin->calls.end(), "ShowAds rewardedvideo"),
              0);
}

TEST(Advertising, ShowsBeforeSetUpAndForUnknownUnits) {
    AdsFixture f;
    Vantor::VTAdsToKLAdsAdpater idle;
    EXPECT_EQ(idle.ShowRewardedVideo(), static_cast<int>(Tesk::VTAdsCode::Error));
    EXPECT_EQ(idle.ShowInterstitial(), static_cast<int>(Tesk::VTAdsCode::Error));
    EXPECT_FALSE(idle.AdsIsReady("banner"));
    EXPECT_EQ(KLADSManager::ShowInterstitial(), 0);  // no adapter at all
    f.startAds();
    EXPECT_EQ(Vantor::VTAdsManager::SP().ShowAds("nope"), Tesk::VTAdsCode::Null);
    EXPECT_EQ(KLADSManager::ShowInterstitial(), static_cast<int>(Tesk::VTAdsCode::OK));
    f.plugin->ready = false;
    EXPECT_EQ(KLADSManager::ShowInterstitial(), static_cast<int>(Tesk::VTAdsCode::NoReady));
}

TEST(Advertising, AnInterstitialHidesTheBannerUntilItCloses) {
    AdsFixture f;
    f.startAds();
    KLADSManager::SP().ShowBanner();
    KLADSManager::ShowInterstitial();
    f.from().onAdOpened("interstitial");
    f.fx.frames(1);
    KLADSManager::ShowBanner("banner");  // wanted again while covered: nothing shown yet
    f.from().onAdClosed("interstitial");
    f.fx.frames(1);
    EXPECT_EQ(f.plugin->calls,
              (std::vector<std::string>{"ShowAds banner", "ShowAds interstitial", "HideAds banner",
                                        "ShowAds banner", "LoadAds interstitial"}));

    // Hidden by the game before the interstitial closes: it stays hidden.
    f.plugin->calls.clear();
    KLADSManager::ShowInterstitial();
    f.from().onAdOpened("interstitial");
    f.fx.frames(1);
    KLADSManager::SP().HideBanner();
    f.from().onAdClosed("interstitial");
    f.fx.frames(1);
    EXPECT_EQ(f.plugin->calls,
              (std::vector<std::string>{"ShowAds interstitial", "HideAds banner", "HideAds banner",
                                        "LoadAds interstitial"}));
}

TEST(Advertising, AFailedLoadIsRetriedByOneTimerUntilItLoads) {
    AdsFixture f;
    f.startAds();
    for (int i = 0; i < 3; ++i) f.from().onAdFailedToLoad("banner", "no fill");
    f.fx.frames(1);
    auto loads = [&] {
        return std::count(f.plugin->calls.begin(), f.plugin->calls.end(), "LoadAds banner");
    };
    for (int s = 0; s < 44; ++s) Vantor::VTSchedule::SP().Update(1.0f);
    EXPECT_EQ(loads(), 0);
    Vantor::VTSchedule::SP().Update(1.0f);
    EXPECT_EQ(loads(), 1);
    for (int s = 0; s < 45; ++s) Vantor::VTSchedule::SP().Update(1.0f);
    EXPECT_EQ(loads(), 2);
    f.from().onAdLoaded("banner");
    f.fx.frames(1);
    for (int s = 0; s < 100; ++s) Vantor::VTSchedule::SP().Update(1.0f);
    EXPECT_EQ(loads(), 2);
}

TEST(Advertising, UnitIdsOfAChineseDesktopBuild) {
    eng::platform::setSystemLanguageOverride(eng::platform::SystemLanguage::ChineseSimplified);
    {
        AdsFixture f;
        f.startAds(true);
        EXPECT_EQ(KLADSManager::BannerAdsID, "banner-zh");
        EXPECT_EQ(KLADSManager::RewardedvideoAdsID, "rewardedvideo-zh");
        EXPECT_EQ(KLADSManager::InterstitialAdsID, "interstitial-zh");
        EXPECT_EQ(KLADSManager::RectAdsID, "rect-zh");
    }
    {
        AdsFixture f;
        f.startAds(false);  // on the device the ids stay
        EXPECT_EQ(KLADSManager::BannerAdsID, "banner");
    }
    eng::platform::setSystemLanguageOverride(std::nullopt);
}

}  // namespace
