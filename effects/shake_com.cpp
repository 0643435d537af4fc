/*
 * Places the object each frame at a stored rest plus a fresh random offset while mIsRun is set.
 * The base class holds the clock, the amplitude and the start and stop calls; the derived classes
 * read, restore and offset the position or the rotation. takeStart has to run before putBack,
 * which needs a recorded rest.
 */
#include "effects/shake_com.h"

#include "effects/effect_random.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

// The defaults give 0.02 / 0.3 * 0.7, about 0.047 a frame, used up in 15 frames. A shakeTime of 0
// avoids the division.
void JShakeComBase::initAmount() {
    mShakeAmount = shakeAmount;
    // What brings the amplitude to 0 after shakeTime at 50 frames a second.
    mOffsetAmountLess = shakeTime > 0 ? 0.02f / shakeTime * shakeAmount : shakeAmount;
}

void JShakeComBase::takeStart() {
    if (hasStart_) return;
    hasStart_ = true;
    keepRest();
    initAmount();
}

void JShakeComBase::InitFunc() {
    mIsRun = false;
    mRunTime = 0;
    mShakeAmount = shakeAmount;
    // A stop that arrives before the first start has no recorded rest to go back to.
    if (hasStart_) putBack();
}

void JShakeComBase::RunFunc() {
    // Started before its first frame: where it stands now is its rest.
    takeStart();
    // Run time and amplitude are left alone, so a call during a shake does not lengthen it;
    // ReRunFunc does.
    mIsRun = true;
}

void JShakeComBase::ReRunFunc() {
    takeStart();
    mRunTime = 0;
    mShakeAmount = shakeAmount;
    mIsRun = true;
    putBack();
}

void JShakeComBase::onDisable() {
    if (mIsRun) InitFunc();
}

void JShakeComBase::runClock() {
    mRunTime += world().time().delta;
    if (isAmountLess) mShakeAmount -= mOffsetAmountLess;
    if (mRunTime >= shakeTime) InitFunc();
}

void JShakeComBase::update() {
    if (mIsRun) shakeStep();
}

bool JShakeComBase::receiveMessage(std::string_view name, const std::any&) {
    if (name == "InitFunc")
        InitFunc();
    else if (name == "RunFunc")
        RunFunc();
    else if (name == "ReRunFunc")
        ReRunFunc();
    else
        return false;
    return true;
}

// ---- position ----

void JShakeCom_Pos::keepRest() {
    mInitPos = transform().localPosition();
}

void JShakeCom_Pos::putBack() {
    transform().setLocalPosition(mInitPos);
}

void JShakeCom_Pos::shakeStep() {
    takeStart();
    const eng::Vec3 r = EffectRandom::InsideUnitSphere() * mShakeAmount;
    mPos = mInitPos + eng::Vec3{isHorizontal ? r.x : 0, isVertical ? r.y : 0, 0};
    transform().setLocalPosition(mPos);
    // Comes last because it puts the object back when the time is up; an offset written after it
    // would stay.
    runClock();
}

// ---- rotation ----

void JShakeCom_Rotate::keepRest() {
    mInitRotate = transform().localRotation();
}

void JShakeCom_Rotate::putBack() {
    transform().setLocalRotation(mInitRotate);
}

void JShakeCom_Rotate::shakeStep() {
    takeStart();
    const eng::Vec3 r = EffectRandom::InsideUnitSphere() * mShakeAmount;
    eng::Vec3 offset;
    switch (rotateAxis) {
        case RotateAxis::Axis_Z:
            offset.z = r.z;
            break;
        case RotateAxis::Axis_X:
            offset.x = r.x;
            break;
        case RotateAxis::Axis_Y:
            offset.y = r.y;
            break;
    }
    mRotate = mInitRotate + offset;
    transform().setLocalRotation(mRotate);
    // Without the clock neither the time limit nor the decay applies, so a loop runs until
    // InitFunc is called.
    if (!isLoop) runClock();
}

}  // namespace Tesk
