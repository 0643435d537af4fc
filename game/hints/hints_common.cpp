/*
 * Shortcuts from the panels to the root's save and walkthrough, to the UI events and to widgets
 * that may be absent. Lookups give null when there is no root, so callers check the result.
 */
#include "game/hints/hints_common.h"

#include "framework/events/vt_event_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/hints/j_push_answer_manager.h"
#include "game/rooms/rooms_common.h"
#include "ui/manager/vt_ui.h"

namespace Tesk::hints {

JGameSaveDataManager* save() {
    return JGloamGame::CurrentSave();
}

JPushAnswerManager* walkthrough() {
    JGloamGame* g = JGloamGame::Instance();
    return g ? dynamic_cast<JPushAnswerManager*>(g->mJPushAnswerManager()) : nullptr;
}

void showPanel(int uiid) {
    rooms::fire(Vantor::VTUIEvent::UIShow, {uiid});
}

void hidePanel(int uiid) {
    rooms::fire(Vantor::VTUIEvent::UIHide, {uiid});
}

void bind(const eng::Ref<Vantor::VTButtonScale>& button, std::function<void()> fn) {
    if (auto* b = button.get()) b->onClick.AddListener(std::move(fn));
}

void setText(const eng::Ref<eng::gui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->text = value;
}

void attachToHud(eng::Object& view) {
    // A view that already has a parent was adopted on an earlier show and only needs switching on.
    if (view.parent()) {
        view.setActive(true);
        return;
    }
    rooms::fire(KLEvent::KLUI_GameUI_AddChild, {&view});
    // The HUD adopts the view while the event runs, so a parent still missing here means that
    // nobody took it.
    if (!view.parent())
        if (auto* v = view.get<Vantor::VTUIBaseView>())
            rooms::fire(Vantor::VTUIEvent::UIAddCanvas, {Vantor::VTBox(v)});
    view.setActive(true);
}

}  // namespace Tesk::hints
