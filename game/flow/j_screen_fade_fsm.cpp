/*
 * State machine actions that request a scene change or run a fade on the machine's object. The
 * fade action adds a JScreenFadeCom if needed, which then advances and draws the fade each frame
 * while the action itself finishes at once. Halfway through, the machine receives the configured
 * event, so the scene change can happen behind the black screen.
 */
#include "game/flow/j_screen_fade_fsm.h"

#include "engine/core/log.h"

#include "game/flow/level_manager.h"

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/kl_event.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

namespace {
void sceneInput(bool on) {
    auto* d = Vantor::VTDirector::SP();
    // A missing director, camera or raycaster is passed over; the event goes out in any case.
    eng::Object* cam = d ? d->MainCamera() : nullptr;
    if (cam)
        if (auto* caster = cam->get<Vantor::VT2DRaycaster>()) caster->setEnabled(on);
    Vantor::VTEventManager::SP().ExecuteEvent(KLEvent::GameTouchBan, {Vantor::VTBox(on)});
}
}  // namespace

void JLoadScene::enter() {
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_ChangeScene, {Vantor::VTBox(SceneID)});
    finish();
}

void JLoadSceneByName::enter() {
    // Finishing before the check lets the machine go on even when the name is empty.
    finish();
    if (SceneName.empty()) {
        eng::log::warn(owner().path(), ": JLoadSceneByName has no scene name");
        return;
    }
    LoadSceneByName(SceneName);
}

void JLoadScene_Dialog::enter() {
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_ChangeScene,
                                              {Vantor::VTBox(SceneID), Vantor::VTBox(DialogID)});
    finish();
}

void JScreenFadeCom::StartFade(std::function<void()> mid, std::function<void()> end) {
    if (!m_fade) {
        m_fade = std::make_unique<JSceneFade>();
        m_fade->waitStageCallBack = std::move(mid);
        m_fade->waitEndCallBack = std::move(end);
    }
    // The reset restores colours and times but leaves the callbacks in place.
    m_fade->ResetFunc();
    m_fade->StartFunc();
}

void JScreenFadeCom::update() {
    if (m_fade) m_fade->UpdateFunc(world().time().delta);
}

void JScreenFadeCom::onGui() {
    if (m_fade) m_fade->OnGUI();
}

void JScreenFadeFSM::enter() {
    eng::Object& o = owner();
    JScreenFadeCom* com = o.get<JScreenFadeCom>();
    if (!com) com = o.add<JScreenFadeCom>();
    // The midpoint comes about 0.9 s later, when the machine may be gone; the Ref then gives null
    // and no event is sent. The event name is copied so that the callback does not depend on this
    // action.
    eng::Ref<eng::Fsm> fsm(&machine());
    const std::string event = Event;
    com->StartFade(
        [fsm, event] {
            if (auto* m = fsm.get(); m && !event.empty()) m->sendEvent(event);
        },
        [] { sceneInput(true); });
    // Scene input stays off until the end callback turns it on again, roughly 1.7 s later.
    sceneInput(false);
    finish();
}

void registerScreenFadeTypes() {
    eng::FsmActions::add<JLoadScene>("JLoadScene").param("SceneID", &JLoadScene::SceneID);
    // SceneName is registered as required, unlike the other parameters; enter() still checks for
    // an empty one.
    eng::FsmActions::add<JLoadSceneByName>("JLoadSceneByName")
        .required("SceneName", &JLoadSceneByName::SceneName);
    eng::FsmActions::add<JLoadScene_Dialog>("JLoadScene_Dialog")
        .param("SceneID", &JLoadScene_Dialog::SceneID)
        .param("DialogID", &JLoadScene_Dialog::DialogID);
    eng::FsmActions::add<JScreenFadeFSM>("JScreenFadeFSM").param("Event", &JScreenFadeFSM::Event);
    // Registered as a component type, apart from the actions above.
    eng::Types::add<JScreenFadeCom>("JScreenFadeCom");
}

}  // namespace Tesk
