/*
 * Makes message boxes from one panel template and tracks them by id. The public Show methods all
 * go through show(), where an empty label means that the button is not wanted. A click removes the
 * panel and then reports to VTDialogManager, while a dismissal from code just removes the panel.
 */
#include "platform/bridge/desktop/vt_desktop_dialogs.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "framework/director/vt_director.h"
#include "game/flow/flow_scenes.h"
#include "ui/manager/vt_ui.h"

namespace Vantor {

namespace {
void setText(eng::Object* o, const std::string& text) {
    if (auto* t = o ? o->get<eng::gui::Text>() : nullptr) t->text = text;
}
}  // namespace

int VTDialogBackendDesktop::ShowDialog(const std::string& title, const std::string& msg) {
    // With both labels empty show() hides both buttons, so the box stays until its id is
    // dismissed.
    return show(title, msg, "", "");
}

int VTDialogBackendDesktop::ShowDialogClose(const std::string& title, const std::string& msg,
                                            const std::string& close) {
    return show(title, msg, "", close);
}

int VTDialogBackendDesktop::ShowDialogOK(const std::string& title, const std::string& msg,
                                         const std::string& ok, const std::string& close) {
    return show(title, msg, ok, close);
}

int VTDialogBackendDesktop::show(const std::string& title, const std::string& msg,
                                 const std::string& ok, const std::string& close) {
    eng::World* w = eng::World::current();
    VTDirector* d = VTDirector::SP();
    // VTDialogManager takes a negative id as "not shown": it logs the text and does not keep the
    // handler.
    if (!w || !d || !d->VTUICanvas()) return -1;
    eng::Object* panel = w->instantiate("UI/VTDialogBox", &d->VTUICanvas()->object());
    if (!panel) {
        eng::log::error("message box: the template 'UI/VTDialogBox' could not be made");
        return -1;
    }
    // Ids start at 1 and count up without reuse, so a late answer cannot be taken for one to a
    // newer box.
    const int id = m_nextId++;
    m_panels[id] = eng::Ref<eng::Object>(panel);
    setText(panel->find("Panel/Title"), title);
    setText(panel->find("Panel/Msg"), msg);
    auto wire = [&](const char* path, const std::string& label, bool submit) {
        eng::Object* button = panel->find(path);
        if (!button) return;
        if (label.empty()) {
            button->setActive(false);
            return;
        }
        setText(button->find("Text"), label);
        button->add<Tesk::JClickCallback>()->onClick = [this, id, submit] {
            // The panel goes before the answer is sent, because the answer runs the caller's
            // handler, which may open another box. The id travels as text because the manager's
            // callbacks take text.
            DissmissPanel(id);
            if (VTDialogManager* m = VTDialogManager::SP())
                submit ? m->OnSubmit(std::to_string(id)) : m->OnCancel(std::to_string(id));
        };
    };
    wire("Panel/Ok", ok, true);
    wire("Panel/Close", close, false);
    // With one button it sits in the middle.
    if (ok.empty() != close.empty())
        if (eng::Object* only = panel->find(ok.empty() ? "Panel/Close" : "Panel/Ok"))
            if (auto* rt = only->get<eng::gui::RectTransform>()) rt->anchoredPosition.x = 0;
    return id;
}

void VTDialogBackendDesktop::DissmissPanel(int id) {
    // The manager passes on ids it does not know, so an unknown one must be harmless here.
    auto it = m_panels.find(id);
    if (it == m_panels.end()) return;
    if (eng::Object* panel = it->second.get())
        if (eng::World* w = eng::World::current()) w->destroy(*panel);
    m_panels.erase(it);
}

void VTDialogBackendDesktop::DissmissDialog(int id) {
    // No answer is sent from here: the manager calls the handler itself after this returns.
    DissmissPanel(id);
}

}  // namespace Vantor
