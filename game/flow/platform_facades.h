// The game's calls into the device services: the native plug-in bridge,
// advertisements and analytics. The platform layer installs what answers
// them at start-up (the bridge through JPlatformHooks, the ad and analytics
// adapters through Init); until then each call answers as a device without
// that service does (false, zero, nothing shown).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/events/vt_event_manager.h"

namespace eng::render {
class Camera;
}

namespace Tesk {

// What the plug-in bridge answers; filled by the platform layer's start-up.
// Every hook is called on the main thread.
struct JPlatformHooks {
    std::function<void(const std::string& key)> initBridge;
    std::function<void()> agreeUserAgreement;
    // The plug-in's end of the game (its own goodbye, then the exit); filled
    // only where a plug-in is present.
    std::function<void()> exiteGame;
    std::function<void(const std::string& sdk, const std::string& method,
                       const std::vector<std::string>& args)>
        callCustomMethod;
    std::function<std::string()> channelName;
    // A message box with one close button; the game does not wait for it.
    std::function<void(const std::string& title, const std::string& msg, const std::string& close)>
        showDialogClose;

    static JPlatformHooks& Get() {
        static JPlatformHooks hooks;
        return hooks;
    }
};

// The plug-in bridge's listener: notices from the native side by name. They
// may come from other threads; the bridge hands them to the main thread
// before Dispatch.
class KLPluginBridge {
public:
    static KLPluginBridge& SP();
    void Init(const std::string& key);
    bool Initialized() const { return m_initialized; }
    void AgreeUserAgreement();
    // Asks the plug-in to end the game. False when there is no plug-in to
    // ask (a desktop): the caller asks the player itself.
    bool ExiteGame();
    void CallCustomMethod(const std::string& sdk, const std::string& method,
                          const std::vector<std::string>& args);
    // The store channel the plug-in reports ("default" without one).
    std::string ChannelName() const;
    void AddListener(const std::string& name, std::function<void()> handler);
    void RemoveListener(const std::string& name);
    // A notice from the native side (main thread).
    void Dispatch(const std::string& name);
    void Reset();

private:
    bool m_initialized = false;
    std::vector<std::pair<std::string, std::function<void()>>> m_listeners;
};

// The result of a show request.
enum class VTAdsCode : int { None = 0, Null = 1, NoPermission = 2, NoReady = 3, OK = 4, Error = 5 };

class IADSAdapter {
public:
    virtual ~IADSAdapter() = default;
    virtual void ShowBanner(const std::string& adsID) = 0;
    virtual void ShowBanner(const std::string& adsID, eng::Vec3 pos,
                            const eng::render::Camera* camera) = 0;
    virtual void HideBanner(const std::string& adsID) = 0;
    virtual void ForceUpdatePosition(const std::string& adsID, int x, int y) = 0;
    virtual void PreLoadInterstitial() = 0;
    virtual void PreLoadRewardedVideo() = 0;
    virtual int ShowInterstitial() = 0;
    virtual int ShowRewardedVideo() = 0;
    virtual bool AdsIsPermission(const std::string& adsID) = 0;
    virtual bool AdsIsReady(const std::string& adsID) = 0;
};

// The ad facade with the unit ids. Without an adapter questions answer
// false, shows 0, the rest does nothing.
class KLADSManager {
public:
    static inline std::string RewardedVideoOver_ADS = "RewardedVideoOverADS";
    static inline std::string BannerAdsID = "banner";
    static inline std::string RectAdsID = "rect";
    static inline std::string InterstitialAdsID = "interstitial";
    static inline std::string RewardedvideoAdsID = "rewardedvideo";

    // The adapter is shared with the caller and kept until the next Init
    // (nullptr removes it).
    static void Init(std::shared_ptr<IADSAdapter> adapter);
    static IADSAdapter* Adapter() { return m_ADSAdapter.get(); }

    static void ShowBanner(const std::string& adsID);
    static void ShowBanner(const std::string& adsID, eng::Vec3 pos,
                           const eng::render::Camera* camera);
    static void HideBanner(const std::string& adsID);
    static void ForceUpdatePosition(const std::string& adsID, int x, int y);
    static bool AdsIsPermission(const std::string& adsID);
    static bool AdsIsReady(const std::string& adsID);
    static void PreLoadInterstitial();
    static void PreLoadRewardedVideo();
    static int ShowInterstitial();
    static int ShowRewardedVideo();

    // The level banner as the scenes place it (shown in levels, hidden on the title).
    static KLADSManager& SP();
    void ShowBanner();
    void HideBanner();
    bool BannerShown() const { return m_bannerShown; }

private:
    static inline std::shared_ptr<IADSAdapter> m_ADSAdapter;
    bool m_bannerShown = false;
};

// The one call the game uses for rewarded videos.
class AdsUtils {
public:
    static AdsUtils& SP();

    // `handler` gets ("RewardedVideoOverADS", [ok]) once, on the main thread:
    // ok when the video ran to its reward. When no video can be shown it is
    // never called and the player sees a message box instead. Each request
    // gets the result of its own video, however many are waiting.
    static void ShowRewardedVideo(Vantor::VTEventHandler handler);
    // The same, told only whether the video paid.
    static void ShowRewardedVideo(std::function<void(bool rewarded)> done);

    size_t Waiting() const { return m_Handlers.size(); }
    // Forgets waiting requests and the chosen texts (tests).
    void Reset();

private:
    void show(Vantor::VTEventHandler handler);
    void chooseTexts();
    void onVideoOver(const std::string& tag, const Vantor::VTEventArgs& args);
    void message(const std::string& text) const;

    bool m_IsInit = false;
    std::string m_NoPermission, m_NoReady, m_CloseBtn;
    // Requests whose video is on screen, oldest first; every video shown
    // ends with exactly one "RewardedVideoOverADS".
    std::deque<Vantor::VTEventHandler> m_Handlers;
};

class IAnalysisAdapter {
public:
    virtual ~IAnalysisAdapter() = default;
    virtual void CustomEvent(const std::string& eventID,
                             const std::map<std::string, Vantor::VTBox>& parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& cause) = 0;
};

// The analytics facade; calls before an adapter is installed are dropped.
struct KLAnalysis {
    // Kept until the next Init (nullptr removes it).
    static void Init(std::shared_ptr<IAnalysisAdapter> adapter);
    static IAnalysisAdapter* Adapter() { return m_AnalysisAdapter.get(); }
    static void CustomEvent(const std::string& eventID,
                            const std::map<std::string, Vantor::VTBox>& parameters = {});
    static void onBegin(const std::string& missionID);
    static void onCompleted(const std::string& missionID);
    static void onFaild(const std::string& missionID, const std::string& cause);
    // A custom event without parameters.
    static void LogEvent(const std::string& event) { CustomEvent(event); }

private:
    static inline std::shared_ptr<IAnalysisAdapter> m_AnalysisAdapter;
};

}  // namespace Tesk
