/*
 * Moves the object on a sine about the local position it had at start, one phase step an update.
 * Enabling it or a StartFloat message sets it running, after mDelayTime if that is above 0.
 */
#include "effects/object_float.h"

#include <cmath>

#include "engine/core/object.h"

namespace Tesk {

void ObjectFloatBase::onStart() {
    const eng::Vec3 p = transform().localPosition();
    mStartPos = {p.x, p.y};
    startZ_ = p.z;
}

void ObjectFloatBase::StartFloat() {
    if (mDelayTime > 0)
        startRoutine(startLater(), "startFloat");
    else
        mIsRuning = true;
}

eng::Routine ObjectFloatBase::startLater() {
    co_await eng::waitSeconds(mDelayTime);
    mIsRuning = true;
}

void ObjectFloatBase::onDisable() {
    // Only a pending delayed start is cancelled; the phase is kept.
    stopRoutine("startFloat");
}

void ObjectFloatBase::update() {
    if (mIsRuning) floatStep();
}

bool ObjectFloatBase::receiveMessage(std::string_view name, const std::any&) {
    if (name != "StartFloat") return false;
    StartFloat();
    return true;
}

void ObjectFloat::floatStep() {
    // With the defaults a full bob takes 2 pi / 0.03, about 209 frames.
    mRadianX += mPerRadian;
    // Depth stays where the author put it, so the object keeps its drawing order.
    transform().setLocalPosition({mStartPos.x, mStartPos.y + std::sin(mRadianX) * mRange, startZ_});
}

}  // namespace Tesk
