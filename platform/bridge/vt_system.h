// The plug-in interfaces the game reaches the device services through. One
// system is active per process (VTPluginSDKMgr); it hands out the three
// plug-ins once their configuration was given.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/events/vt_box.h"

namespace Vantor {

// Ad callbacks. The plug-in may call them on any thread; receivers hand them
// to the main thread before touching game state.
class IVTADSListener {
public:
    virtual ~IVTADSListener() = default;
    virtual void onAdLoaded(const std::string& adsID) = 0;
    virtual void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) = 0;
    virtual void onAdStarted(const std::string& adsID) = 0;
    virtual void onAdOpened(const std::string& adsID) = 0;
    virtual void onAdClosed(const std::string& adsID) = 0;
    virtual void onAdLeftApplication(const std::string& adsID) = 0;
    virtual void onAdRewarded(const std::string& adsID, const std::string& type, float amount) = 0;
    virtual void onAdCompleted(const std::string& adsID) = 0;
    virtual void onAdClicked(const std::string& adsID) = 0;
};

class VTADSPlugin {
public:
    virtual ~VTADSPlugin() = default;
    virtual void Create(const std::string& name) = 0;
    virtual void LoadAds(const std::string& name) = 0;
    virtual void ShowAds(const std::string& name) = 0;
    virtual void HideAds(const std::string& name) = 0;
    virtual bool AdsIsReady(const std::string& name) = 0;
    virtual void ForceUpdatePosition(const std::string& name, int x, int y) = 0;
    virtual void Destory(const std::string& name) = 0;
    virtual bool IsPermission(const std::string& name) = 0;
};

using VTAnalysisParams = std::map<std::string, VTBox>;

class VTAnalysisPlugin {
public:
    virtual ~VTAnalysisPlugin() = default;
    virtual void CustomEvent(const std::string& eventID, const VTAnalysisParams& parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& failedCause) = 0;
};

class VTOtherSDKPlugin {
public:
    virtual ~VTOtherSDKPlugin() = default;
    virtual void CustomMethod(const std::string&, const std::string&,
                              const std::vector<std::string>*) {}
};

// A platform system. The plug-in getters give null until their Init ran;
// the system keeps ownership of them for the process.
class VTSystem {
public:
    virtual ~VTSystem() = default;
    virtual void InitADS(const std::string& adsCfg, float scaleFactor) = 0;
    virtual void InitAnalysis(const std::string& analysisCfg) = 0;
    virtual void InitOtherSDK(const std::string& otherSDKCfg) = 0;
    virtual void InitVTPluginListener() = 0;
    virtual void SetAppPauseOnBackground(bool) {}
    virtual void ExiteGame() {}
    virtual void AgreeUserAgreement() {}
    virtual std::string ChannelName() = 0;
    virtual Vantor::VTADSPlugin* VTADSPlugin() = 0;
    virtual Vantor::VTAnalysisPlugin* VTAnalysisPlugin() = 0;
    virtual Vantor::VTOtherSDKPlugin* VTOtherSDKPlugin() = 0;
};

}  // namespace Vantor
