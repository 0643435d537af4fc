/*
 * Swaps a resting object for an arrow and holds off scene input while the arrow shows. ChangeFunc
 * turns the arrow, takes one input hold and starts the timer; Finish gives the hold back, restores
 * the resting view and calls back if asked. The hold count and the held ray caster are shared by
 * all callers of the free functions, so a hold must be paired with one release.
 */
#include "game/minigames/addtions/game_play_additon_show_hide_delay.h"

#include "engine/core/object.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/render/camera.h"

namespace Tesk {

namespace minigame {
namespace {
int gHolds = 0;
eng::Ref<eng::Physics2DRaycaster> gHeld;
}  // namespace

void HoldSceneInput() {
    if (gHolds++ > 0) return;
    eng::render::Camera* cam = eng::render::Camera::main();
    auto* caster = cam ? cam->object().get<eng::Physics2DRaycaster>() : nullptr;
    gHeld = caster;
    if (caster) caster->setEnabled(false);
}

void ReleaseSceneInput() {
    // After two holds the first release only lowers the count to 1; the second reaches 0 and
    // enables the caster. A release with no hold outstanding is ignored.
    if (gHolds <= 0 || --gHolds > 0) return;
    if (auto* caster = gHeld.get()) caster->setEnabled(true);
    gHeld = nullptr;
}

bool SceneInputHeld() {
    return gHolds > 0;
}
}  // namespace minigame

void GamePlayAdditon_ShowHideDelay::ShowRest() {
    if (auto* o = curObj.get()) o->setActive(true);
    if (auto* o = targetObj.get()) o->setActive(false);
}

void GamePlayAdditon_ShowHideDelay::ResetFunc() {
    ShowRest();
}

void GamePlayAddtion_SHD_Yg::ChangeFunc(const GamePlayArgs& args) {
    mDir = static_cast<AngleDir>(minigame::ArgInt(args, 2, static_cast<int>(AngleDir::Right)));
    if (auto* o = curObj.get()) o->setActive(false);
    if (auto* o = targetObj.get()) {
        o->setActive(true);
        eng::Vec3 r = o->transform().rotation();
        // Directions lie 45 degrees apart, starting from -135: value 3 gives 0 degrees and value 5
        // gives 90.
        r.z = static_cast<float>(static_cast<int>(mDir) * 45 - 135);
        o->transform().setRotation(r);
    }
    if (mRoutine) {
        // A second swipe inside the half second starts it again.
        stopRoutine(mRoutine);
        mRoutine = 0;
    }
    // A restarted show keeps the hold it has; Finish releases just one, so a second would leave
    // input off.
    if (!mHolding) {
        minigame::HoldSceneInput();
        mHolding = true;
    }
    if (object().activeInHierarchy())
        mRoutine = startRoutine(ShowFor());
    else
        Finish(true);
}

eng::Routine GamePlayAddtion_SHD_Yg::ShowFor() {
    co_await eng::waitSeconds(kShowSeconds);
    // Cleared before Finish, so a callback that starts the next swipe does not find this ended
    // routine and try to stop it.
    mRoutine = 0;
    Finish(true);
}

void GamePlayAddtion_SHD_Yg::Finish(bool callBack) {
    if (mHolding) {
        minigame::ReleaseSceneInput();
        mHolding = false;
    }
    ShowRest();
    if (callBack) CallBack();
}

void GamePlayAddtion_SHD_Yg::onDisable() {
    // The routine ends with the object; the input it held must come back.
    if (!mRoutine && !mHolding) return;
    if (mRoutine) stopRoutine(mRoutine);
    mRoutine = 0;
    Finish(false);
}

}  // namespace Tesk
