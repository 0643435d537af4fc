/*
 * Drives the panel that shows the pages of one walkthrough node, and the request that opens it.
 * RequestAnswer opens the panel at once when the save marks the answer as unlocked; otherwise it
 * hands the coin manager a callback that opens the panel and sets that mark. Each showing asks the
 * walkthrough for its node again and copies that node's pages. The buttons then move m_page, and
 * UpdateBtn has to run before UpdatePage because it brings the page number back into range.
 */
#include "game/hints/answer_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/kl_config.h"
#include "game/flow/lang_utils.h"
#include "game/hints/hints_common.h"
#include "game/hints/j_coin_manager.h"
#include "game/hints/j_push_answer_manager.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

void AnswerPanel::Show() {
    hints::attachToHud(object());
}

AnswerPanelCtrl::~AnswerPanelCtrl() {
    if (auto* v = View()) v->CtrlDestroy();
}

void AnswerPanelCtrl::created() {
    m_page = 0;
    AnswerPanel* v = View();
    hints::bind(v->NextBtn, [this] { NextPage(); });
    hints::bind(v->PreBtn, [this] { PrePage(); });
    hints::bind(v->CloseBtn, [this] { clickCloseUI(); });
}

// Without a walkthrough m_node is -1. A missing table, node or page list is logged and leaves
// m_Lists empty, so the panel still opens, with no text, picture or arrows.
void AnswerPanelCtrl::showed() {
    m_page = 0;
    m_Lists.clear();
    JPushAnswerManager* w = hints::walkthrough();
    m_node = w ? w->GetAnswer() : -1;
    const AnswerTable* table = w ? &w->Table() : nullptr;
    if (!table || table->empty()) {
        eng::log::warn("AnswerPanel: no walkthrough table for this chapter");
    } else if (auto it = table->find(m_node); it == table->end() || it->second.empty()) {
        eng::log::warn("AnswerPanel: the walkthrough has no pages for node ", m_node);
    } else {
        m_Lists = it->second;
    }
    UpdateBtn();
    UpdatePage();
    if (AnswerPanel* v = View())
        if (eng::Object* box = v->Box.get()) {
            // The box starts at size zero so that the tween has something to grow; OutBack
            // overshoots full size a little before settling.
            box->transform().setLocalScale({0, 0, 0});
            eng::tween::scale(*box, 1.0f, 0.3f).setEase(eng::Ease::OutBack);
        }
}

void AnswerPanelCtrl::destoryed() {
    m_Lists.clear();
}

// Clamps m_page as well as setting the arrows. With 3 pages, page 0 shows next, page 1 both and
// page 2 previous; a page of 3 is brought back to 2, and -1 to 0.
void AnswerPanelCtrl::UpdateBtn() {
    AnswerPanel* v = View();
    if (!v) return;
    auto show = [](const eng::Ref<Vantor::VTButtonScale>& b, bool on) {
        if (auto* p = b.get()) p->object().setActive(on);
    };
    const int count = static_cast<int>(m_Lists.size());
    if (count < 2) {
        m_page = 0;
        show(v->NextBtn, false);
        show(v->PreBtn, false);
    } else if (m_page <= 0) {
        m_page = 0;
        show(v->NextBtn, true);
        show(v->PreBtn, false);
    } else if (m_page < count - 1) {
        show(v->NextBtn, true);
        show(v->PreBtn, true);
    } else {
        m_page = count - 1;
        show(v->NextBtn, false);
        show(v->PreBtn, true);
    }
}

void AnswerPanelCtrl::UpdatePage() {
    AnswerPanel* v = View();
    if (!v) return;
    // After UpdateBtn this is the case of an empty list; it wipes what an earlier showing left in
    // the view.
    if (m_page < 0 || m_page >= static_cast<int>(m_Lists.size())) {
        hints::setText(v->TipText, "");
        if (auto* img = v->TipImg.get()) img->object().setActive(false);
        return;
    }
    const AnswerVo& row = m_Lists[static_cast<size_t>(m_page)];
    if (auto* img = v->TipImg.get()) {
        img->sprite = eng::render::loadSprite(img->world().resources(), row.TipImg);
        // A row whose picture does not load still shows its text.
        img->object().setActive(img->sprite != nullptr);
    }
    hints::setText(v->TipText, row.GetLang(KLHelpUtils::SystemLanguage()));
}

void AnswerPanelCtrl::NextPage() {
    ++m_page;
    UpdateBtn();
    UpdatePage();
}

void AnswerPanelCtrl::PrePage() {
    --m_page;
    UpdateBtn();
    UpdatePage();
}

void RequestAnswer() {
    JGameSaveDataManager* s = hints::save();
    if (!s) return;
    if (s->IsLabelAnswer()) {
        hints::showPanel(Vantor::KLUIConfig::AnswerPanel);
        return;
    }
    // The mark is set inside the callback, so asking alone unlocks nothing. The save is looked up
    // again there instead of being captured, as the callback may run later.
    JCoinManager::Request(KLConfig::Get().mAnswerCoins, TipType::AD2Answer, [] {
        hints::showPanel(Vantor::KLUIConfig::AnswerPanel);
        if (JGameSaveDataManager* save = hints::save()) save->IsLabelAnswer(true);
    });
}

}  // namespace Tesk
