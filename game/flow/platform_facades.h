// The game's calls into the device services: the native plug-in bridge,
// advertisements and analytics. Each call goes through JPlatformHooks; a
// hook left empty answers as a device without that service does (false,
// zero, nothing shown), so the game runs the same on a desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tesk {

struct JPlatformHooks {
    // Plug-in bridge.
    std::function<void(const std::string& key)> initBridge;
    std::function<void()> agreeUserAgreement;
    // The plug-in's end of the game (its own goodbye, then the exit).
    std::function<void()> exiteGame;
    std::function<void(const std::string& sdk, const std::string& method,
                       const std::vector<std::string>& args)>
        callCustomMethod;
    // Advertisements.
    std::function<void(bool shown)> setBannerShown;
    std::function<void(std::function<void(bool rewarded)> done)> showRewardedVideo;
    // Analytics.
    std::function<void(const std::string& event)> logEvent;

    static JPlatformHooks& Get() {
        static JPlatformHooks hooks;
        return hooks;
    }
};

// The plug-in bridge's listener: notices from the native side by name. They
// may come from other threads; the bridge adapter hands them to the main
// thread before Dispatch.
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
    void AddListener(const std::string& name, std::function<void()> handler);
    void RemoveListener(const std::string& name);
    // A notice from the native side (main thread).
    void Dispatch(const std::string& name);
    void Reset();

private:
    bool m_initialized = false;
    std::vector<std::pair<std::string, std::function<void()>>> m_listeners;
};

class KLADSManager {
public:
    static KLADSManager& SP();
    void ShowBanner();
    void HideBanner();
    bool BannerShown() const { return m_bannerShown; }

private:
    bool m_bannerShown = false;
};

struct AdsUtils {
    // `done(true)` only when the video was watched to its reward; a missing
    // service reports false at once.
    static void ShowRewardedVideo(std::function<void(bool rewarded)> done);
};

struct KLAnalysis {
    static void LogEvent(const std::string& event);
};

}  // namespace Tesk
