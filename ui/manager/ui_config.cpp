#include "ui/manager/ui_config.h"

#include "engine/core/log.h"

namespace Vantor {

void UIConfig::Init() {
    // The guide's mask lies over the HUD (5) and the bag (4); dialogs lie over
    // the mask, so a guide's lines can be tapped away; the welcome page
    // covers them all.
    if (!m_UIMaps.empty()) return;
    auto add = [](int id, const char* url, int order, bool link) {
        m_UIMaps.emplace(id, VTUIVo::Create(id, url, order, link));
    };
    add(KLUIConfig::GameUI, "GameUI", 5, false);
    add(KLUIConfig::BagPanel, "BagPanel", 4, true);
    add(KLUIConfig::GameWinPanel, "GameWinPanel", 10, false);
    add(KLUIConfig::GameLosePanel, "GameLosePanel", 10, false);
    add(KLUIConfig::BagItemPanel, "BagItemPanel", 0, false);
    add(KLUIConfig::AnswerPanel, "AnswerPanel", 0, false);
    add(KLUIConfig::SetUpPanel, "SetUpPanel", 0, false);
    add(KLUIConfig::TipPanel, "TipPanel", 0, false);
    add(KLUIConfig::GuidePanel, "GuidePanel", 8, true);
    add(KLUIConfig::DialogPanel, "DialogPanel", 7, true);
    add(KLUIConfig::TipADPanel, "TipADPanel", 6, false);
    add(KLUIConfig::PopUpPanel, "PopUpPanel", 7, false);
    add(KLUIConfig::TipUseCoinsPanel, "TipUseCoinsPanel", 6, false);
    add(KLUIConfig::TipADCoinsPanel, "TipADCoinsPanel", 6, false);
    add(KLUIConfig::JGuidePanel, "JGuidePanel", 6, false);
}

const VTUIVo* UIConfig::GetVTUIVo(int uiid) {
    auto it = m_UIMaps.find(uiid);
    if (it == m_UIMaps.end()) {
        eng::log::error("UIConfig: no panel ", uiid);
        return nullptr;
    }
    return &it->second;
}

}  // namespace Vantor
