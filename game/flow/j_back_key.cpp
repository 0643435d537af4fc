/*
 * Decides who answers the back key. Panels register with Open and Close, the running scene with
 * Screen, and OnBack asks the panels from newest to oldest before the screen. The entries are weak
 * handles, so destroyed ones are dropped along the way.
 */
#include "game/flow/j_back_key.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/loc/localization.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_confirm_panel.h"
#include "game/flow/platform_facades.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

namespace {
JBackHandler* handlerOf(const eng::Ref<eng::Component>& c) {
    eng::Component* p = c.get();
    // A disabled or inactive handler is passed over but keeps its place in the list.
    return p && p->isActiveAndEnabled() ? dynamic_cast<JBackHandler*>(p) : nullptr;
}
}  // namespace

JBackKey& JBackKey::SP() {
    static JBackKey keys;
    return keys;
}

void JBackKey::Open(eng::Component& handler) {
    // Removing it first moves a handler that is opened again to the top, instead of listing it
    // twice.
    Close(handler);
    m_open.emplace_back(&handler);
}

void JBackKey::Close(const eng::Component& handler) {
    std::erase_if(m_open,
                  [&](const eng::Ref<eng::Component>& c) { return !c || c.get() == &handler; });
}

void JBackKey::Screen(eng::Component& screen) {
    m_screen = &screen;
}

void JBackKey::OnBack() {
    Vantor::VTDirector* d = Vantor::VTDirector::SP();
    if (d && d->VTInputModule() && d->VTInputModule()->Ban()) return;
    std::erase_if(m_open, [](const eng::Ref<eng::Component>& c) { return !c; });
    // Newest first; a handler may open or close others while it answers.
    const std::vector<eng::Ref<eng::Component>> open = m_open;
    // The loop runs on a copy, since a handler that calls Open or Close would otherwise invalidate
    // the iterators.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (JBackHandler* h = handlerOf(*it); h && h->OnBackKey()) return;
    if (JBackHandler* h = handlerOf(m_screen)) h->OnBackKey();
}

void JBackKey::ExitRequest() {
    if (KLPluginBridge::SP().ExiteGame()) return;
    auto& loc = eng::Localization::shared();
    JConfirmPanel::Show({loc.text("Quit/Title"), loc.text("Quit/Body"), loc.text("Quit/OK")}, [] {
        if (eng::World* w = eng::World::current()) w->requestQuit();
    });
}

void JBackKey::Clear() {
    m_open.clear();
    m_screen = nullptr;
}

}  // namespace Tesk
