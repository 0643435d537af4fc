/*
 * Advances the scene fade and keeps the flag that says whether a scene-name tip is showing. The
 * tip manager listens to E_LoadSceneTip, changes its flag after a short delay, and lowers it when
 * a touch is released.
 */
#include "game/flow/j_scene_manager.h"

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"

namespace Tesk {

void JSceneManager::Update() {
    eng::World* w = eng::World::current();
    // Without a world the fade stands still, as its time step is zero.
    mSceneFade.UpdateFunc(w ? w->time().delta : 0.0f);
}

void JSceneManager::StartSceneFade(std::function<void()> callBack) {
    mSceneFade.waitStageCallBack = std::move(callBack);
    mSceneFade.StartFunc();
}

namespace {
eng::Routine showAfter(JGotoSceneNameManager* manager, bool shown) {
    // The touch that opened the tip must end without closing it.
    co_await eng::waitSeconds(0.1f);
    manager->isShowTip = shown;
}
}  // namespace

JGotoSceneNameManager::JGotoSceneNameManager(JGloamGame* game) : JManagerBase(game) {
    Vantor::VTEventManager::SP().AddEvent(
        JEvents::E_LoadSceneTip,
        [this](const std::string&, const Vantor::VTEventArgs& args) {
            // An event whose first argument is missing or not a bool hides the tip.
            bool shown = false;
            args.TryGet(0, shown);
            LoadSceneTipFunc(shown);
        },
        this);
}

JGotoSceneNameManager::~JGotoSceneNameManager() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void JGotoSceneNameManager::LoadSceneTipFunc(bool shown) {
    if (mJGloamGame)
        mJGloamGame->startRoutine(showAfter(this, shown));
    else
        isShowTip = shown;
}

void JGotoSceneNameManager::Update() {
    if (!isShowTip) return;
    eng::Input* input = eng::Input::current();
    const eng::Touch* t = input ? input->primaryPointer() : nullptr;
    if (t && t->released()) UnSelectSceneTip();
}

void JGotoSceneNameManager::UnSelectSceneTip() {
    isShowTip = false;
    // The event tells other listeners to hide the tip. This manager hears it too, and lowers its
    // flag once more 0.1 s later.
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_LoadSceneTip, {false});
}

}  // namespace Tesk
