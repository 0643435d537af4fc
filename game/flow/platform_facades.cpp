#include "game/flow/platform_facades.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Tesk {

KLPluginBridge& KLPluginBridge::SP() {
    static KLPluginBridge bridge;
    return bridge;
}

void KLPluginBridge::Init(const std::string& key) {
    if (key.empty()) eng::log::warn("KLPluginBridge: no start-up key in the settings");
    m_initialized = true;
    if (auto& init = JPlatformHooks::Get().initBridge) init(key);
}

void KLPluginBridge::AgreeUserAgreement() {
    if (auto& agree = JPlatformHooks::Get().agreeUserAgreement) agree();
}

bool KLPluginBridge::ExiteGame() {
    auto& exit = JPlatformHooks::Get().exiteGame;
    if (!exit) return false;
    exit();
    return true;
}

void KLPluginBridge::CallCustomMethod(const std::string& sdk, const std::string& method,
                                      const std::vector<std::string>& args) {
    if (auto& call = JPlatformHooks::Get().callCustomMethod) call(sdk, method, args);
}

void KLPluginBridge::AddListener(const std::string& name, std::function<void()> handler) {
    RemoveListener(name);
    m_listeners.emplace_back(name, std::move(handler));
}

void KLPluginBridge::RemoveListener(const std::string& name) {
    std::erase_if(m_listeners, [&](const auto& l) { return l.first == name; });
}

void KLPluginBridge::Dispatch(const std::string& name) {
    for (auto& [n, handler] : m_listeners)
        if (n == name && handler) {
            auto copy = handler;  // the handler may replace itself
            copy();
            return;
        }
}

void KLPluginBridge::Reset() {
    m_initialized = false;
    m_listeners.clear();
}

KLADSManager& KLADSManager::SP() {
    static KLADSManager ads;
    return ads;
}

void KLADSManager::ShowBanner() {
    m_bannerShown = true;
    if (auto& banner = JPlatformHooks::Get().setBannerShown) banner(true);
}

void KLADSManager::HideBanner() {
    m_bannerShown = false;
    if (auto& banner = JPlatformHooks::Get().setBannerShown) banner(false);
}

void AdsUtils::ShowRewardedVideo(std::function<void(bool rewarded)> done) {
    if (auto& show = JPlatformHooks::Get().showRewardedVideo) {
        show(std::move(done));
        return;
    }
    if (done) done(false);
}

void KLAnalysis::LogEvent(const std::string& event) {
    if (auto& log = JPlatformHooks::Get().logEvent) log(event);
}

}  // namespace Tesk
