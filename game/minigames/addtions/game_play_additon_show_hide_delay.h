// Two objects, one shown at rest (`curObj`) and one while a change is shown
// (`targetObj`); a reset goes back to rest. The base of the swipe arrow.
#pragma once

#include "engine/core/ref.h"
#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class GamePlayAdditon_ShowHideDelay : public IGamePlayAddtion {
public:
    eng::Ref<eng::Object> targetObj, curObj;

    void Init(const GamePlayArgs& /*args*/) override {}
    void ChangeFunc(const GamePlayArgs& /*args*/) override {}
    void ResetFunc() override;
    void UpdateSelf(float /*v*/) override {}

protected:
    void ShowRest();
};

// Turns an arrow to the swiped direction for half a second. Scene input is
// held off meanwhile (the main camera's 2D ray caster) and always given back,
// also when the object is disabled before the half second is over.
class GamePlayAddtion_SHD_Yg : public GamePlayAdditon_ShowHideDelay {
public:
    AngleDir mDir = AngleDir::Right;
    static constexpr float kShowSeconds = 0.5f;

    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override {}
    bool Showing() const { return mRoutine != 0; }

protected:
    void onDisable() override;

private:
    eng::Routine ShowFor();
    void Finish(bool callBack);
    eng::RoutineId mRoutine = 0;
    bool mHolding = false;
};

namespace minigame {
// Scene input through the main camera's 2D ray caster: holds stack, so input
// comes back when the last holder lets go. The caster held is remembered.
void HoldSceneInput();
void ReleaseSceneInput();
bool SceneInputHeld();
}  // namespace minigame

}  // namespace Tesk
