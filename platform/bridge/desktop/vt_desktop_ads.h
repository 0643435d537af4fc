// The desktop's stand-in ad network. Every unit loads at once and is
// permitted; a rewarded video is a full-screen panel that pays only when its
// countdown runs out, an interstitial a panel that closes itself, a banner a
// visible strip. Callbacks go to the bridge's ad listener like the device's.
#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "platform/bridge/vt_system.h"

namespace eng {
class Object;
}

namespace Vantor {

class VTStandInAd;

class VTADSPluginDesktop : public VTADSPlugin {
public:
    void Create(const std::string& name) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;
    bool IsPermission(const std::string& name) override;

    // The panel or strip on screen for a unit (tests).
    eng::Object* Shown(const std::string& name) const;

private:
    enum class Kind { Banner, Interstitial, Rewarded };
    struct Unit {
        bool ready = false;
        eng::Ref<eng::Object> view;
        int x = -1, y = -1;  // a forced position, from the top left; -1: the bottom strip
    };
    static Kind kindOf(const std::string& name);
    void showPanel(const std::string& name, Unit& unit, Kind kind);
    void showStrip(const std::string& name, Unit& unit);
    std::map<std::string, Unit> m_units;
};

}  // namespace Vantor
