#include "platform/bridge/desktop/vt_desktop_ads.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/rect_transform.h"
#include "framework/director/vt_director.h"
#include "game/flow/platform_facades.h"
#include "platform/bridge/desktop/vt_desktop_plugin_cfg.h"
#include "platform/bridge/desktop/vt_stand_in_ad.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"
#include "ui/manager/vt_ui.h"

namespace Vantor {

namespace {
IVTADSListener* listener() {
    return VTPluginSDKMgr::ADSListener();
}

// The stand-ins sit on the persistent UI canvas, above every panel.
eng::Object* onCanvas(const char* prefab) {
    // Without a world, director or canvas there is nowhere to put the ad, and the show is dropped
    // without a log line.
    eng::World* w = eng::World::current();
    VTDirector* d = VTDirector::SP();
    if (!w || !d || !d->VTUICanvas()) return nullptr;
    eng::Object* o = w->instantiate(prefab, &d->VTUICanvas()->object());
    if (!o) eng::log::error("stand-in ads: the template '", prefab, "' could not be made");
    return o;
}
}  // namespace

VTADSPluginDesktop::Kind VTADSPluginDesktop::kindOf(const std::string& name) {
    if (name == Tesk::KLADSManager::RewardedvideoAdsID) return Kind::Rewarded;
    if (name == Tesk::KLADSManager::InterstitialAdsID) return Kind::Interstitial;
    // Any name that is not one of the two known ids counts as a banner, misspelled ones included.
    return Kind::Banner;
}

void VTADSPluginDesktop::Create(const std::string& name) {
    // A second Create keeps the existing unit with its flag, view and position.
    m_units.try_emplace(name);
}

void VTADSPluginDesktop::LoadAds(const std::string& name) {
    auto it = m_units.find(name);
    if (it == m_units.end()) {
        if (auto* l = listener()) l->onAdFailedToLoad(name, "not created");
        return;
    }
    // Set before the listener is told, so one that calls ShowAds from inside onAdLoaded finds the
    // ad ready.
    it->second.ready = true;
    if (auto* l = listener()) l->onAdLoaded(name);
}

bool VTADSPluginDesktop::AdsIsReady(const std::string& name) {
    auto it = m_units.find(name);
    // An ad still on screen is not ready, even if the next one has been loaded meanwhile.
    return it != m_units.end() && it->second.ready && !it->second.view.get();
}

bool VTADSPluginDesktop::IsPermission(const std::string& name) {
    return m_units.count(name) != 0;
}

void VTADSPluginDesktop::ShowAds(const std::string& name) {
    auto it = m_units.find(name);
    if (it == m_units.end()) return;
    const Kind kind = kindOf(name);
    // A banner shows without having been loaded; the other kinds need the ready flag and no view
    // already up.
    if (kind == Kind::Banner)
        showStrip(name, it->second);
    else if (it->second.ready && !it->second.view.get())
        showPanel(name, it->second, kind);
}

void VTADSPluginDesktop::showPanel(const std::string& name, Unit& unit, Kind kind) {
    eng::Object* o = onCanvas("UI/StandInAd");
    if (!o) return;
    unit.view = eng::Ref<eng::Object>(o);
    unit.ready = false;  // a shown ad is used up; the game loads the next one
    auto* ad = o->add<VTStandInAd>();
    const VTDesktopPluginCfg& cfg = VTDesktopPluginCfg::Get();
    const bool rewarded = kind == Kind::Rewarded;
    ad->m_Seconds = rewarded ? cfg.m_VideoSeconds : cfg.m_InterstitialSeconds;
    ad->m_CloseWhenDone = !rewarded;
    if (rewarded)
        ad->onFinished = [name] {
            if (auto* l = listener()) {
                l->onAdCompleted(name);
                l->onAdRewarded(name, "complete", 1);
            }
        };
    // Closing alone never grants a reward; that comes only from onFinished, so the flag passed
    // here is ignored.
    ad->onClosed = [name](bool) {
        if (auto* l = listener()) l->onAdClosed(name);
    };
    if (auto* l = listener()) {
        l->onAdOpened(name);
        if (rewarded) l->onAdStarted(name);
    }
}

void VTADSPluginDesktop::showStrip(const std::string&, Unit& unit) {
    eng::Object* o = unit.view.get();
    if (!o) {
        o = onCanvas("UI/StandInBanner");
        if (!o) return;
        unit.view = eng::Ref<eng::Object>(o);
    }
    // Reached for a new strip and for one HideAds switched off, so the position below is applied
    // on each show.
    o->setActive(true);
    // A negative x leaves the strip where its template puts it.
    if (unit.x >= 0)
        if (auto* rt = o->get<eng::gui::RectTransform>()) {
            const float scale = VTDirector::SP() ? VTDirector::SP()->UIScale() : 1.f;
            rt->anchorMin = rt->anchorMax = {0, 1};
            // Anchored at the top left, with y counted downwards and therefore negated: x 100, y
            // 50 at scale 2 gives (200, -100).
            rt->anchoredPosition = {unit.x * scale, -unit.y * scale};
        }
}

void VTADSPluginDesktop::HideAds(const std::string& name) {
    auto it = m_units.find(name);
    // Only banners can be hidden; a full-screen ad stays up.
    if (it == m_units.end() || kindOf(name) != Kind::Banner) return;
    if (eng::Object* o = it->second.view.get()) o->setActive(false);
}

void VTADSPluginDesktop::ForceUpdatePosition(const std::string& name, int x, int y) {
    auto it = m_units.find(name);
    if (it == m_units.end()) return;
    it->second.x = x;
    it->second.y = y;
}

void VTADSPluginDesktop::Destory(const std::string& name) {
    auto it = m_units.find(name);
    if (it == m_units.end()) return;
    if (eng::Object* o = it->second.view.get())
        if (eng::World* w = eng::World::current()) w->destroy(*o);
    m_units.erase(it);
}

eng::Object* VTADSPluginDesktop::Shown(const std::string& name) const {
    auto it = m_units.find(name);
    if (it == m_units.end()) return nullptr;
    eng::Object* o = it->second.view.get();
    // A hidden strip still exists but counts as not shown.
    return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace Vantor
