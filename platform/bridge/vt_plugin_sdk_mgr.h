// The static entry point of the plug-in bridge: holds the active system and
// the receivers of its callbacks. Everything but the callbacks runs on the
// main thread.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/bridge/vt_system.h"

namespace Vantor {

// Generic notices of the plug-in by tag. onCallFunc may come on a plug-in
// thread: a handler registered here must only record the notice. Every
// notice is also handed to the game's listener (KLPluginBridge) on the
// main thread.
class VTPluginListener {
public:
    using Handler = std::function<void(const std::string& data)>;
    // A second handler for a tag is refused (false); the first stays.
    bool AddHandler(const std::string& tag, Handler handler);
    void RemoveHandler(const std::string& tag);
    void onCallFunc(const std::string& tag, const std::string& data);

private:
    std::mutex m_lock;
    std::map<std::string, Handler> mHandlerMaps;
};

class VTPluginSDKMgr {
public:
    // Takes the system for the process; a null one is refused and logged.
    static bool Init(std::unique_ptr<VTSystem> system);
    // Forgets the system and the listeners (tests).
    static void Shutdown();
    static VTSystem* System() { return m_System.get(); }

    static void InitADS(const std::string& cfg, float scale);
    static void InitAnalysis(const std::string& cfg);
    static void InitOtherSDK(const std::string& cfg);
    static void ExiteGame();
    static void AgreeUserAgreement();
    static void SetAppPauseOnBackground(bool pause);
    // Asked of the system on every read; "" without one.
    static std::string ChannelName();

    // The receiver of ad callbacks; not owned, it must outlive the system
    // (the ad manager lives for the process). Read from plug-in threads.
    static IVTADSListener* ADSListener() { return m_ADSListener.load(); }
    static void ADSListener(IVTADSListener* listener) { m_ADSListener = listener; }

    static Vantor::VTADSPlugin* VTADSPlugin();
    static Vantor::VTAnalysisPlugin* VTAnalysisPlugin();
    static Vantor::VTOtherSDKPlugin* VTOtherSDKPlugin();
    static VTPluginListener* PluginListener() { return m_VTPluginListener.get(); }

private:
    static inline std::unique_ptr<VTSystem> m_System;
    static inline std::atomic<IVTADSListener*> m_ADSListener{nullptr};
    static inline std::unique_ptr<VTPluginListener> m_VTPluginListener;
};

}  // namespace Vantor
