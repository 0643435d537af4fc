/*
 * Counts taps as steps, turns the object to the angle of the current step and sends that step out
 * on confirmation.
 */
#include "game/minigames/levelparts/rotate_selector.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/minigames/named_calls.h"

namespace Tesk {

void Level2_11_hezz::ItemRotate(float stepAngle) {
    // Zero is handled first because a modulo by zero is undefined. With maxIndex 8, step 7 is
    // followed by 0.
    if (maxIndex == 0)
        mIndex += 1;
    else if (maxIndex == -1)
        mIndex = 0;
    else
        mIndex = (mIndex + 1) % maxIndex;
    eng::Vec3 r = transform().localRotation();
    // The angle is worked out from the step, not added to the old one, so no rounding error builds
    // up: step 3 at 45 gives 135.
    r.z = static_cast<float>(mIndex) * stepAngle;
    transform().setLocalRotation(r);
}

void Level2_11_hezz::OnOkFunc() {
    object().sendMessage("UpdateItem", std::any(mIndex), false);
}

void Level2_11_hezz::ResetFunc() {
    mIndex = 0;
    eng::Vec3 r = transform().localRotation();
    r.z = 0;
    transform().setLocalRotation(r);
}

void Level2_11_hezz::onPointerClick(eng::PointerEventData& /*data*/) {
    ItemRotate(angle);
}

bool Level2_11_hezz::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    return minigames::CallNamed(
        *this, name,
        {{"OnOkFunc", &Level2_11_hezz::OnOkFunc}, {"ResetFunc", &Level2_11_hezz::ResetFunc}});
}

}  // namespace Tesk
