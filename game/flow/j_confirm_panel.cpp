/*
 * Shows a yes-or-no question and turns whatever ends it into a single answer. Show builds the
 * panel, fills in its texts and wires both buttons, the scene change and the back key to Answer.
 * Answer takes the first call, removes the panel and then runs the caller's function if it was a
 * yes.
 */
#include "game/flow/j_confirm_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/text.h"
#include "engine/loc/localization.h"
#include "framework/director/vt_director.h"
#include "game/flow/flow_scenes.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {
void setText(eng::Object& panel, const char* path, const std::string& text) {
    eng::Object* o = panel.find(path);
    if (auto* t = o ? o->get<eng::gui::Text>() : nullptr) t->text = text;
}
}  // namespace

JConfirmPanel* JConfirmPanel::Show(const Texts& texts, std::function<void()> onOk) {
    eng::World* w = eng::World::current();
    if (!w) return nullptr;
    Vantor::VTDirector* d = Vantor::VTDirector::SP();
    eng::Object* canvas = d && d->VTUICanvas() ? &d->VTUICanvas()->object() : nullptr;
    eng::Object* panel = w->instantiate(Template, canvas);
    if (!panel) {
        eng::log::error("JConfirmPanel: the panel '", Template, "' could not be made");
        return nullptr;
    }
    auto* me = panel->add<JConfirmPanel>();
    me->m_onOk = std::move(onOk);
    setText(*panel, "Panel/Title", texts.title);
    setText(*panel, "Panel/Body", texts.body);
    setText(*panel, "Panel/OK/Text", texts.ok);
    setText(*panel, "Panel/Cancel/Text", eng::Localization::shared().text("Common/Cancel"));
    // The callbacks below hold this reference and check it, so one that fires after the component
    // has gone does nothing.
    eng::Ref<JConfirmPanel> self(me);
    auto wire = [&](const char* path, bool ok) {
        if (eng::Object* b = panel->find(path))
            b->add<JClickCallback>()->onClick = [self, ok] {
                if (auto* p = self.get()) p->Answer(ok);
            };
    };
    wire("Panel/OK", true);
    wire("Panel/Cancel", false);
    // A question about a screen that is gone has no answer.
    me->m_sceneConnection = w->activeSceneChanged.connect([self](eng::Scene*, eng::Scene*) {
        if (auto* p = self.get()) p->Answer(false);
    });
    JBackKey::SP().Open(*me);
    return me;
}

void JConfirmPanel::Answer(bool ok) {
    // A click, the back key and a scene change can all arrive for one panel; only the first
    // counts.
    if (m_answered) return;
    m_answered = true;
    JBackKey::SP().Close(*this);
    // Taken out of the component before the object is destroyed, and run last, so the function can
    // open another panel or change the scene without touching this one.
    auto onOk = std::move(m_onOk);
    world().destroy(object());
    if (ok && onOk) onOk();
}

bool JConfirmPanel::OnBackKey() {
    Answer(false);
    return true;
}

void JConfirmPanel::onDestroy() {
    if (m_sceneConnection) world().activeSceneChanged.disconnect(m_sceneConnection);
    m_sceneConnection = 0;
}

}  // namespace Tesk
