/*
 * Starts and stops the platform services behind the game's facades. Init() chooses the device or
 * desktop system, then brings up the other SDK and analytics, and leaves advertising to a delayed
 * routine on the director. A service starts only if readConfig() can decrypt its configuration.
 * The key is kept in s_key because the ad step needs it after Init() has returned.
 */
#include "platform/bridge/kl_plugin_sdk_util.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/platform_facades.h"
#include "platform/ads/vt_ads_manager.h"
#include "platform/ads/vt_ads_to_kl_ads_adpater.h"
#include "platform/analytics/kl_analysis_adpater.h"
#include "platform/bridge/desktop/vt_desktop_dialogs.h"
#include "platform/bridge/desktop/vt_plugin_sdk_desktop.h"
#include "platform/bridge/vt_dialog_manager.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"
#if defined(TESK_ANDROID_BRIDGE)
#include "platform/bridge/android/vt_jni.h"
#include "platform/bridge/android/vt_plugin_sdk_android.h"
#endif

namespace Tesk {

using Vantor::VTPluginSDKMgr;

bool KLPluginSDKUtil::OnAndroid() {
#if defined(TESK_ANDROID_BRIDGE)
    // A build with the Android bridge but no Java VM counts as desktop.
    return Vantor::jni::VM() != nullptr;
#else
    return false;
#endif
}

// Callers must go by the result, not by out: the early exits leave it untouched, so in Init() it
// can still hold the previous service's text.
bool KLPluginSDKUtil::readConfig(const char* name, std::string& out) {
    eng::World* w = eng::World::current();
    // A configuration that is not shipped leaves its service off.
    if (!w || !w->resources().exists(name, eng::TextAsset::extensions())) return false;
    auto asset = w->resources().load<eng::TextAsset>(name);
    if (!asset) return false;
    out = Vantor::VTEncrypt::DecryptToString(Vantor::VTEncrypt::utf8.GetBytes(asset->text), s_key);
    // An empty text counts as a failed decryption, so an encrypted empty configuration also leaves
    // its service off.
    if (out.empty()) {
        eng::log::error(name, ": cannot be decrypted with the start-up key; the service stays off");
        return false;
    }
    return true;
}

void KLPluginSDKUtil::Init(const std::string& key) {
    s_key = Vantor::VTEncrypt::utf8.GetBytes(key);
    std::unique_ptr<Vantor::VTSystem> system;
#if defined(TESK_ANDROID_BRIDGE)
    if (OnAndroid()) {
        system = std::make_unique<Vantor::VTPluginSDKAndroid>();
        Vantor::VTDialogManager::SetBackend(std::make_unique<Vantor::VTDialogBackendAndroid>());
    }
#endif
    if (!system) {
        system = std::make_unique<Vantor::VTPluginSDKDesktop>();
        // The dialog backend is chosen together with the system, so boxes and services belong to
        // the same platform.
        Vantor::VTDialogManager::SetBackend(std::make_unique<Vantor::VTDialogBackendDesktop>());
    }
    // If the system is not accepted no service is started, but the key and dialog backend set
    // above stay.
    if (!VTPluginSDKMgr::Init(std::move(system))) return;
    // The per-chapter channel tables are chosen by this name.
    JConfigsManager::sChannelName = KLPluginBridge::SP().ChannelName();

    std::string cfg;
    if (readConfig(OtherSDKCfg, cfg)) {
        VTPluginSDKMgr::InitOtherSDK(cfg);
        // The back key's last step (after closing panels and screens) asks
        // the device's plug-in to end the game; a desktop asks the player.
        if (OnAndroid()) JPlatformHooks::Get().exiteGame = [] { VTPluginSDKMgr::ExiteGame(); };
    }
    if (readConfig(AnalyticsCfg, cfg)) {
        VTPluginSDKMgr::InitAnalysis(cfg);
        KLAnalysis::Init(std::make_shared<KLAnalysisAdpater>());
    }
    if (Vantor::VTDirector* d = Vantor::VTDirector::SP())
        d->StartRoutine([]() -> eng::Routine {
            co_await eng::waitSeconds(0.1);
            InitADS();
        }());
}

void KLPluginSDKUtil::InitADS() {
    std::string cfg;
    if (!readConfig(ADSCfg, cfg)) return;
    auto adapter = std::make_shared<Vantor::VTAdsToKLAdsAdpater>();
    Vantor::VTDirector* d = Vantor::VTDirector::SP();
    // A missing director or a scale of zero or less counts as 1, which keeps the division below
    // valid. A scale of 2 passes 0.5 to the adapter.
    const float uiScale = d && d->UIScale() > 0 ? d->UIScale() : 1.f;
    adapter->Init(cfg, 1.f / uiScale, !OnAndroid());
    KLADSManager::Init(adapter);
}

void KLPluginSDKUtil::Shutdown() {
    // The facades let go of their adapters before the system is shut down further below.
    KLADSManager::Init(nullptr);
    KLAnalysis::Init(nullptr);
    JPlatformHooks::Get().exiteGame = {};
    AdsUtils::SP().Reset();
    Vantor::VTAdsManager::SP().Reset();
    VTPluginSDKMgr::Shutdown();
    Vantor::VTDialogManager::SetBackend(nullptr);
    // The unit ids are static and would otherwise carry over into the next Init().
    KLADSManager::BannerAdsID = "banner";
    KLADSManager::RectAdsID = "rect";
    KLADSManager::InterstitialAdsID = "interstitial";
    KLADSManager::RewardedvideoAdsID = "rewardedvideo";
    s_key.clear();
}

}  // namespace Tesk
