/*
 * Passes bridge calls on to the one active system and spreads the plug-in's tagged notices. Until
 * Init has taken a system, and again after Shutdown, the forwarding calls do nothing and the
 * getters give null or an empty name. A notice first runs the handler registered for its tag on
 * the calling thread, and is then queued for the game's listener on the main thread.
 */
#include "platform/bridge/vt_plugin_sdk_mgr.h"

#include "engine/core/log.h"
#include "framework/director/loom.h"
#include "game/flow/platform_facades.h"

namespace Vantor {

bool VTPluginListener::AddHandler(const std::string& tag, Handler handler) {
    std::lock_guard<std::mutex> g(m_lock);
    if (mHandlerMaps.count(tag)) {
        eng::log::warn("VTPluginListener: a handler for '", tag, "' is already registered");
        return false;
    }
    mHandlerMaps.emplace(tag, std::move(handler));
    return true;
}

void VTPluginListener::RemoveHandler(const std::string& tag) {
    std::lock_guard<std::mutex> g(m_lock);
    mHandlerMaps.erase(tag);
}

void VTPluginListener::onCallFunc(const std::string& tag, const std::string& data) {
    // The handler is copied under the lock and run after its release, so it may itself call
    // AddHandler or RemoveHandler without deadlocking on the mutex. A handler removed in the
    // meantime can still run from this copy.
    Handler handler;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = mHandlerMaps.find(tag);
        if (it != mHandlerMaps.end()) handler = it->second;
    }
    // The data goes to this handler alone; the main thread is handed just the tag.
    if (handler) handler(data);
    // The game's listeners live on the main thread; a tag nobody listens to is dropped there.
    Loom::QueueOnMainThread([tag](const std::any&) { Tesk::KLPluginBridge::SP().Dispatch(tag); });
}

bool VTPluginSDKMgr::Init(std::unique_ptr<VTSystem> system) {
    if (!system) {
        eng::log::error("System is Null");
        return false;
    }
    m_System = std::move(system);
    // Made before InitVTPluginListener() runs, so a system that asks for PluginListener() there
    // gets this listener.
    m_VTPluginListener = std::make_unique<VTPluginListener>();
    m_System->InitVTPluginListener();
    return true;
}

void VTPluginSDKMgr::Shutdown() {
    // The system is destroyed while both listeners are still set, so a callback during its
    // destruction still finds them.
    m_System.reset();
    m_ADSListener = nullptr;
    m_VTPluginListener.reset();
}

void VTPluginSDKMgr::InitADS(const std::string& cfg, float scale) {
    if (m_System) m_System->InitADS(cfg, scale);
}

void VTPluginSDKMgr::InitAnalysis(const std::string& cfg) {
    if (m_System) m_System->InitAnalysis(cfg);
}

void VTPluginSDKMgr::InitOtherSDK(const std::string& cfg) {
    if (m_System) m_System->InitOtherSDK(cfg);
}

void VTPluginSDKMgr::ExiteGame() {
    if (m_System) m_System->ExiteGame();
}

void VTPluginSDKMgr::AgreeUserAgreement() {
    if (m_System) m_System->AgreeUserAgreement();
}

void VTPluginSDKMgr::SetAppPauseOnBackground(bool pause) {
    if (m_System) m_System->SetAppPauseOnBackground(pause);
}

std::string VTPluginSDKMgr::ChannelName() {
    return m_System ? m_System->ChannelName() : std::string();
}

Vantor::VTADSPlugin* VTPluginSDKMgr::VTADSPlugin() {
    return m_System ? m_System->VTADSPlugin() : nullptr;
}

Vantor::VTAnalysisPlugin* VTPluginSDKMgr::VTAnalysisPlugin() {
    return m_System ? m_System->VTAnalysisPlugin() : nullptr;
}

Vantor::VTOtherSDKPlugin* VTPluginSDKMgr::VTOtherSDKPlugin() {
    return m_System ? m_System->VTOtherSDKPlugin() : nullptr;
}

}  // namespace Vantor
