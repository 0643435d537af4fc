#include "effects/shake_com.h"

#include "effects/effect_random.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

void JShakeComBase::initAmount() {
    mShakeAmount = shakeAmount;
    // What brings the amplitude to 0 after shakeTime at 50 frames a second.
    mOffsetAmountLess = shakeTime > 0 ? 0.02f / shakeTime * shakeAmount : shakeAmount;
}

void JShakeComBase::InitFunc() {
    mIsRun = false;
    mRunTime = 0;
    mShakeAmount = shakeAmount;
}

void JShakeComBase::RunFunc() {
    mIsRun = true;
}

void JShakeComBase::ReRunFunc() {
    mRunTime = 0;
    mShakeAmount = shakeAmount;
    mIsRun = true;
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

void JShakeCom_Pos::takeStart() {
    if (hasStart_) return;
    hasStart_ = true;
    mInitPos = transform().localPosition();
    initAmount();
}

void JShakeCom_Pos::onStart() {
    takeStart();
}

void JShakeCom_Pos::shakeStep() {
    takeStart();
    const eng::Vec3 r = EffectRandom::InsideUnitSphere() * mShakeAmount;
    mPos = mInitPos + eng::Vec3{isHorizontal ? r.x : 0, isVertical ? r.y : 0, 0};
    transform().setLocalPosition(mPos);
    mRunTime += world().time().delta;
    if (isAmountLess) mShakeAmount -= mOffsetAmountLess;
    if (mRunTime >= shakeTime) InitFunc();
}

void JShakeCom_Pos::InitFunc() {
    JShakeComBase::InitFunc();
    if (hasStart_) transform().setLocalPosition(mInitPos);
}

void JShakeCom_Pos::RunFunc() {
    // Started before its first frame: where it stands now is its rest.
    takeStart();
    JShakeComBase::RunFunc();
}

void JShakeCom_Pos::ReRunFunc() {
    takeStart();
    JShakeComBase::ReRunFunc();
    transform().setLocalPosition(mInitPos);
}

void JShakeCom_Pos::onDisable() {
    if (mIsRun) InitFunc();
}

// ---- rotation ----

void JShakeCom_Rotate::takeStart() {
    if (hasStart_) return;
    hasStart_ = true;
    mInitRotate = transform().localRotation();
    initAmount();
}

void JShakeCom_Rotate::onStart() {
    takeStart();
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
    if (isLoop) return;
    mRunTime += world().time().delta;
    if (isAmountLess) mShakeAmount -= mOffsetAmountLess;
    if (mRunTime >= shakeTime) InitFunc();
}

void JShakeCom_Rotate::InitFunc() {
    JShakeComBase::InitFunc();
    if (hasStart_) transform().setLocalRotation(mInitRotate);
}

void JShakeCom_Rotate::RunFunc() {
    takeStart();
    JShakeComBase::RunFunc();
}

void JShakeCom_Rotate::ReRunFunc() {
    takeStart();
    JShakeComBase::ReRunFunc();
    transform().setLocalRotation(mInitRotate);
}

void JShakeCom_Rotate::onDisable() {
    if (mIsRun) InitFunc();
}

}  // namespace Tesk
