/*
 * Provides the desktop's ad, analytics and other-SDK objects. Each is made by its Init method, and
 * its accessor returns null until then. The configuration texts passed in are ignored; the
 * settings come from VTDesktopPluginCfg.
 */
#include "platform/bridge/desktop/vt_plugin_sdk_desktop.h"

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "platform/bridge/desktop/vt_desktop_ads.h"
#include "platform/bridge/desktop/vt_desktop_analysis.h"
#include "platform/bridge/desktop/vt_desktop_plugin_cfg.h"

namespace Vantor {

void VTOtherSDKPluginDesktop::CustomMethod(const std::string& sdkName,
                                           const std::string& methodName,
                                           const std::vector<std::string>* methodData) {
    // No store or real-name service on a desktop: the request is only noted.
    eng::log::info("plug-in: ", sdkName, ".", methodName, " (", methodData ? methodData->size() : 0,
                   " arguments) has no desktop service");
}

VTPluginSDKDesktop::VTPluginSDKDesktop() = default;
// Defined here because the header only forward-declares VTADSPluginDesktop, and unique_ptr needs
// the full type to delete it.
VTPluginSDKDesktop::~VTPluginSDKDesktop() = default;

void VTPluginSDKDesktop::InitADS(const std::string&, float) {
    // A repeated call keeps the existing network and its units. The other two Init methods replace
    // their object, which invalidates pointers taken earlier.
    if (!m_ads) m_ads = std::make_unique<VTADSPluginDesktop>();
}

Vantor::VTADSPlugin* VTPluginSDKDesktop::VTADSPlugin() {
    return m_ads.get();
}

void VTPluginSDKDesktop::InitAnalysis(const std::string&) {
    const VTDesktopPluginCfg& cfg = VTDesktopPluginCfg::Get();
    m_analysis = std::make_unique<VTAnalysisPluginDesktop>(
        eng::platform::persistentDataPath() / cfg.m_AnalyticsFile, cfg.m_AnalyticsMaxBytes);
}

void VTPluginSDKDesktop::InitOtherSDK(const std::string&) {
    m_other = std::make_unique<VTOtherSDKPluginDesktop>();
}

std::string VTPluginSDKDesktop::ChannelName() {
    return VTDesktopPluginCfg::Get().m_ChannelName;
}

}  // namespace Vantor
