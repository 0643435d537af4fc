// The ad layer over a scripted plug-in: units, manager and adapter are the
// game's own; the plug-in records calls and the test plays its callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/director/loom.h"
#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"
#include "game/flow/platform_facades.h"
#include "platform/ads/vt_ads_manager.h"
#include "platform/ads/vt_ads_to_kl_ads_adpater.h"
#include "platform/bridge/kl_plugin_sdk_util.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"
#include "testkit/testkit.h"

namespace platformtest {

// Commands are recorded in call order as "name unit", which lets a test compare the whole
// sequence. The two queries are not recorded; they answer from the flags, which a test can flip
// between calls.
struct ScriptedAds : Vantor::VTADSPlugin {
    std::vector<std::string> calls;
    bool permitted = true;
    bool ready = true;
    void Create(const std::string& n) override { calls.push_back("Create " + n); }
    void LoadAds(const std::string& n) override { calls.push_back("LoadAds " + n); }
    void ShowAds(const std::string& n) override { calls.push_back("ShowAds " + n); }
    void HideAds(const std::string& n) override { calls.push_back("HideAds " + n); }
    bool AdsIsReady(const std::string&) override { return ready; }
    void ForceUpdatePosition(const std::string& n, int x, int y) override {
        calls.push_back("Force " + n + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void Destory(const std::string& n) override { calls.push_back("Destory " + n); }
    bool IsPermission(const std::string&) override { return permitted; }
};

struct ScriptedSystem : Vantor::VTSystem {
    // A plain pointer to the object held by owned. It lets the fixture reach the plug-in after the
    // system has been handed over.
    ScriptedAds* ads = nullptr;
    std::unique_ptr<ScriptedAds> owned = std::make_unique<ScriptedAds>();
    ScriptedSystem() { ads = owned.get(); }
    void InitADS(const std::string&, float) override {}
    void InitAnalysis(const std::string&) override {}
    void InitOtherSDK(const std::string&) override {}
    void InitVTPluginListener() override {}
    std::string ChannelName() override { return "default"; }
    Vantor::VTADSPlugin* VTADSPlugin() override { return owned.get(); }
    Vantor::VTAnalysisPlugin* VTAnalysisPlugin() override { return nullptr; }
    Vantor::VTOtherSDKPlugin* VTOtherSDKPlugin() override { return nullptr; }
};

// Builds the ad layer without starting it, so a test can also look at the state before set-up.
// Tests that need running ads call startAds.
struct AdsFixture {
    testkit::WorldFixture fx;
    ScriptedAds* plugin = nullptr;
    std::vector<std::string> boxes;  // messages shown to the player

    AdsFixture() {
        Vantor::Loom::Initialize();
        auto system = std::make_unique<ScriptedSystem>();
        // Taken before the move below, which empties the local pointer. Moving a unique_ptr does
        // not move the object, so the address stays good while the manager keeps the system.
        plugin = system->ads;
        Vantor::VTPluginSDKMgr::Init(std::move(system));
        Tesk::JPlatformHooks::Get().showDialogClose =
            [this](const std::string&, const std::string& msg, const std::string&) {
                boxes.push_back(msg);
            };
    }
    // The hooks go first, since the dialog hook captures this fixture and must not outlive it. The
    // shared services follow, so that no queued callback, timer or event handler is carried into
    // the next test.
    ~AdsFixture() {
        Tesk::JPlatformHooks::Get() = {};
        Tesk::KLPluginSDKUtil::Shutdown();
        Vantor::Loom::Shutdown();
        Vantor::VTSchedule::ResetSP();
        Vantor::VTEventManager::ResetSP();
    }
    // The ads are created through the real adapter, which is then made the one behind
    // KLADSManager.
    void startAds(bool isZhAds = false) {
        auto adapter = std::make_shared<Vantor::VTAdsToKLAdsAdpater>();
        adapter->Init("cfg", 1, isZhAds);
        Tesk::KLADSManager::Init(adapter);
        // Forgets the calls made during set-up, so a test can compare the list from its own first
        // action.
        plugin->calls.clear();
    }
    // A callback as the plug-in sends it (any thread), delivered next frame.
    Vantor::VTAdsManager& from() { return Vantor::VTAdsManager::SP(); }
};

}  // namespace platformtest
