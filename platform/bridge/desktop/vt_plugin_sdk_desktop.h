// The desktop system: the plug-in's part played by stand-ins of our own
// (ad network, analytics file, message boxes, a channel from the settings).
#pragma once

#include <memory>

#include "platform/bridge/vt_system.h"

namespace Vantor {

class VTADSPluginDesktop;

class VTOtherSDKPluginDesktop : public VTOtherSDKPlugin {
public:
    void CustomMethod(const std::string& sdkName, const std::string& methodName,
                      const std::vector<std::string>* methodData) override;
};

class VTPluginSDKDesktop : public VTSystem {
public:
    VTPluginSDKDesktop();
    ~VTPluginSDKDesktop() override;
    void InitADS(const std::string& adsCfg, float scaleFactor) override;
    void InitAnalysis(const std::string& analysisCfg) override;
    void InitOtherSDK(const std::string& otherSDKCfg) override;
    void InitVTPluginListener() override {}
    std::string ChannelName() override;
    Vantor::VTADSPlugin* VTADSPlugin() override;
    Vantor::VTAnalysisPlugin* VTAnalysisPlugin() override { return m_analysis.get(); }
    Vantor::VTOtherSDKPlugin* VTOtherSDKPlugin() override { return m_other.get(); }
    VTADSPluginDesktop* StandInAds() const { return m_ads.get(); }

private:
    std::unique_ptr<VTADSPluginDesktop> m_ads;
    std::unique_ptr<Vantor::VTAnalysisPlugin> m_analysis;
    std::unique_ptr<Vantor::VTOtherSDKPlugin> m_other;
};

}  // namespace Vantor
