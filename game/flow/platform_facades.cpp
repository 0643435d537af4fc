/*
 * Forwards the game's requests for the device plug-in, advertisements and analytics to the hook or
 * adapter that is installed, and falls back to a default answer when there is none. Rewarded
 * videos take the longest path: a request passes the permission and readiness checks, its handler
 * joins a queue, the adapter is asked to show the video, and the end event gives its result to the
 * oldest waiting handler. The event listener is registered before the adapter is asked and removed
 * once the queue is empty.
 */
#include "game/flow/platform_facades.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/loc/localization.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/lang_utils.h"

namespace Tesk {

// ---- KLPluginBridge ----

KLPluginBridge& KLPluginBridge::SP() {
    static KLPluginBridge bridge;
    return bridge;
}

void KLPluginBridge::Init(const std::string& key) {
    if (key.empty()) eng::log::warn("KLPluginBridge: no start-up key in the settings");
    // Set even with an empty key or no hook, so Initialized() tells only that Init ran, not that a
    // plug-in answered.
    m_initialized = true;
    if (auto& init = JPlatformHooks::Get().initBridge) init(key);
}

void KLPluginBridge::AgreeUserAgreement() {
    if (auto& agree = JPlatformHooks::Get().agreeUserAgreement) agree();
}

// True means that the hook was called, not that the game has already ended.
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

std::string KLPluginBridge::ChannelName() const {
    auto& name = JPlatformHooks::Get().channelName;
    // A hook that returns an empty name is treated like a missing hook: both end as "default".
    std::string n = name ? name() : std::string();
    return n.empty() ? "default" : n;
}

// Removing first keeps one handler per name, so adding a name again replaces its handler and moves
// it to the end of the list.
void KLPluginBridge::AddListener(const std::string& name, std::function<void()> handler) {
    RemoveListener(name);
    m_listeners.emplace_back(name, std::move(handler));
}

void KLPluginBridge::RemoveListener(const std::string& name) {
    std::erase_if(m_listeners, [&](const auto& l) { return l.first == name; });
}

// Leaves the loop straight after the call, because the handler may add or remove listeners and so
// invalidate the iterators. A name without a handler is ignored.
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

// ---- KLADSManager ----

void KLADSManager::Init(std::shared_ptr<IADSAdapter> adapter) {
    m_ADSAdapter = std::move(adapter);
}

void KLADSManager::ShowBanner(const std::string& adsID) {
    if (auto* a = Adapter()) a->ShowBanner(adsID);
}

void KLADSManager::ShowBanner(const std::string& adsID, eng::Vec3 pos,
                              const eng::render::Camera* camera) {
    if (auto* a = Adapter()) a->ShowBanner(adsID, pos, camera);
}

void KLADSManager::HideBanner(const std::string& adsID) {
    if (auto* a = Adapter()) a->HideBanner(adsID);
}

void KLADSManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (auto* a = Adapter()) a->ForceUpdatePosition(adsID, x, y);
}

bool KLADSManager::AdsIsPermission(const std::string& adsID) {
    auto* a = Adapter();
    return a && a->AdsIsPermission(adsID);
}

bool KLADSManager::AdsIsReady(const std::string& adsID) {
    auto* a = Adapter();
    return a && a->AdsIsReady(adsID);
}

void KLADSManager::PreLoadInterstitial() {
    if (auto* a = Adapter()) a->PreLoadInterstitial();
}

void KLADSManager::PreLoadRewardedVideo() {
    if (auto* a = Adapter()) a->PreLoadRewardedVideo();
}

int KLADSManager::ShowInterstitial() {
    auto* a = Adapter();
    return a ? a->ShowInterstitial() : 0;
}

// The 0 given without an adapter equals VTAdsCode::None, which AdsUtils::show treats like any
// other code that is not OK.
int KLADSManager::ShowRewardedVideo() {
    auto* a = Adapter();
    return a ? a->ShowRewardedVideo() : 0;
}

KLADSManager& KLADSManager::SP() {
    static KLADSManager ads;
    return ads;
}

void KLADSManager::ShowBanner() {
    // Records what was last asked for, so it changes even when no adapter is there to draw the
    // banner.
    m_bannerShown = true;
    ShowBanner(BannerAdsID);
}

void KLADSManager::HideBanner() {
    m_bannerShown = false;
    HideBanner(BannerAdsID);
}

// ---- AdsUtils ----

AdsUtils& AdsUtils::SP() {
    static AdsUtils utils;
    return utils;
}

void AdsUtils::ShowRewardedVideo(Vantor::VTEventHandler handler) {
    SP().show(std::move(handler));
}

void AdsUtils::ShowRewardedVideo(std::function<void(bool rewarded)> done) {
    // Wraps the callback as an event handler, so both overloads share one queue; the tag is
    // dropped and only the first argument is passed on.
    SP().show([done = std::move(done)](const std::string&, const Vantor::VTEventArgs& args) {
        if (done) done(args.GetBool(0));
    });
}

void AdsUtils::Reset() {
    m_Handlers.clear();
    m_IsInit = false;
}

// Runs its body once, at the first request. The texts then stay as chosen, even if the language
// changes, until Reset clears the flag.
void AdsUtils::chooseTexts() {
    if (m_IsInit) return;
    m_IsInit = true;
    // The content's terms in the player's language; the built-in pair when
    // the terms are not loaded.
    const bool zh = KLHelpUtils::SystemLanguage() == "zh-cn";
    auto& loc = eng::Localization::shared();
    // A loaded term wins over the built-in pair. With "Ads/NoReady" missing and a system language
    // other than "zh-cn", the player reads "No RewardedVideo!".
    auto pick = [&](const char* term, const char* zhText, const char* enText) {
        return loc.has(term) ? loc.text(term) : std::string(zh ? zhText : enText);
    };
    m_NoPermission = pick("Ads/NoPermission", "没有权限，无法获得广告!", "No Permission!");
    m_NoReady = pick("Ads/NoReady", "视频广告未填充!", "No RewardedVideo!");
    m_CloseBtn = pick("Ads/Close", "关闭", "close");
}

void AdsUtils::message(const std::string& text) const {
    if (auto& box = JPlatformHooks::Get().showDialogClose)
        box("", text, m_CloseBtn);
    else
        eng::log::info("AdsUtils: ", text);
}

void AdsUtils::show(Vantor::VTEventHandler handler) {
    chooseTexts();
    const std::string& id = KLADSManager::RewardedvideoAdsID;
    // Both checks return before anything is queued or registered, so a refused request leaves the
    // waiting ones untouched.
    if (!KLADSManager::AdsIsPermission(id)) {
        message(m_NoPermission);
        return;
    }
    if (!KLADSManager::AdsIsReady(id)) {
        message(m_NoReady);
        return;
    }
    Vantor::VTEventManager::SP().AddEvent(
        KLADSManager::RewardedVideoOver_ADS,
        [this](const std::string& tag, const Vantor::VTEventArgs& args) { onVideoOver(tag, args); },
        this);
    // Queued first: an adapter may report the end before it returns.
    m_Handlers.push_back(std::move(handler));
    // Taken after the push, so it counts this request too. If one was already waiting, it is 2; a
    // failed show that leaves the size at 2 takes the new handler off the back and keeps the older
    // one. If the end was reported during the call, the size has dropped to 1 and nothing more is
    // popped, since that would discard another request's handler.
    const size_t before = m_Handlers.size();
    const int code = KLADSManager::ShowRewardedVideo();
    if (code != static_cast<int>(VTAdsCode::OK)) {
        // Nothing is on screen, so nothing will answer this request.
        if (m_Handlers.size() == before) m_Handlers.pop_back();
        message(m_NoReady);
    }
    // Covers the failed show that emptied the queue; otherwise the listener stays until
    // onVideoOver takes the last handler.
    if (m_Handlers.empty())
        Vantor::VTEventManager::SP().RemoveEvent(KLADSManager::RewardedVideoOver_ADS, this);
}

void AdsUtils::onVideoOver(const std::string& tag, const Vantor::VTEventArgs& args) {
    // An end event that comes when nobody waits, such as after Reset, is ignored.
    if (m_Handlers.empty()) return;
    // The handler is taken out and the queue and listener are brought up to date before it is
    // called, so it can ask for another video at once: that request registers its own listener,
    // which is not removed afterwards.
    Vantor::VTEventHandler handler = std::move(m_Handlers.front());
    m_Handlers.pop_front();
    if (m_Handlers.empty()) Vantor::VTEventManager::SP().RemoveEvent(tag, this);
    if (handler) handler(tag, Vantor::VTEventArgs{Vantor::VTBox(args.GetBool(0))});
}

// ---- KLAnalysis ----

void KLAnalysis::Init(std::shared_ptr<IAnalysisAdapter> adapter) {
    m_AnalysisAdapter = std::move(adapter);
}

void KLAnalysis::CustomEvent(const std::string& eventID,
                             const std::map<std::string, Vantor::VTBox>& parameters) {
    // The adapter is looked up at each call, so a new one set by Init serves the next event.
    if (auto* a = Adapter()) a->CustomEvent(eventID, parameters);
}

void KLAnalysis::onBegin(const std::string& missionID) {
    if (auto* a = Adapter()) a->onBegin(missionID);
}

void KLAnalysis::onCompleted(const std::string& missionID) {
    if (auto* a = Adapter()) a->onCompleted(missionID);
}

void KLAnalysis::onFaild(const std::string& missionID, const std::string& cause) {
    if (auto* a = Adapter()) a->onFaild(missionID, cause);
}

}  // namespace Tesk
