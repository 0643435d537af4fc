/*
 * Turns a dial value into a pose of this object and then runs the callback, on Init as well as on
 * each change.
 */
#include "game/minigames/addtions/game_play_addtion_trans.h"

#include "engine/core/transform.h"
#include "game/minigames/addtions/addtion_helpers.h"

namespace Tesk {

void GamePlayAddtion_Trans::ChangeFunc(const GamePlayArgs& args) {
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, 0)));
}

void GamePlayAddtion_Trans::UpdateSelf(float v) {
    // With `value` at 36, a dial at 3 gives 108 degrees, and one at 12 gives 432, which wraps to
    // 72.
    const float result = value * v;
    if (GamePlaySelfType == JGamePlaySelfType::Rotate) {
        eng::Vec3 r = transform().rotation();
        // Kept in [0, 360): a dial stepped round many times stays exact.
        r.z = minigame::WrapDegrees(result);
        transform().setRotation(r);
    } else if (GamePlaySelfType == JGamePlaySelfType::MoveY) {
        eng::Vec3 p = transform().localPosition();
        p.y = result;
        transform().setLocalPosition(p);
    }
    CallBack();
}

}  // namespace Tesk
