/*
 * Times how long a pointer is held and turns a hold into animation states and a whole number of
 * seconds.
 */
#include "game/minigames/levelparts/hold_timer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/minigames/own_machine.h"

namespace Tesk {

void JLangHandle::onPointerDown(eng::PointerEventData& /*data*/) {
    IsLongHandle = true;
    ResetHeld();
}

void JLangHandle::onPointerUp(eng::PointerEventData& /*data*/) {
    IsLongHandle = false;
}

void JLangHandleTime1::update() {
    if (IsLongHandle) mLangHandleTime += world().time().delta;
}

void Level6_LangHandle::update() {
    // Read before the base adds this frame's delta: a press resets the time to 0, and the sum
    // would hide that.
    const bool firstHeldFrame = IsLongHandle && mLangHandleTime == 0;
    JLangHandleTime1::update();
    if (firstHeldFrame && !mIsPlayAnim) {
        mIsPlayAnim = true;
        minigames::SwitchOwnMachine(object(), "S_PlayAnim", true);
    } else if (!IsLongHandle && mIsPlayAnim) {
        mIsPlayAnim = false;
        minigames::SwitchOwnMachine(object(), "S_StopAnim", true);
    }
}

void Level6_LangHandle::onPointerUp(eng::PointerEventData& data) {
    JLangHandleTime1::onPointerUp(data);
    // A hold of 2.9 seconds is sent as 2, a short tap as 0.
    const int seconds = static_cast<int>(std::floor(mLangHandleTime));
    object().sendMessage("UpdateItem", std::any(seconds), false);
}

}  // namespace Tesk
