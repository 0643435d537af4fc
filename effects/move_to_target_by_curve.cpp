/*
 * Samples a curve into points when enabled or told to start, then moves the object towards one
 * point after another in update, passing at most one a frame. Rotation and scale change only as a
 * point is reached. Reaching the last one clears isRun and sets the state of the object's Fsm.
 * Positions are local, and the pose taken in awake both shapes the curve and is what ResetFunc
 * restores.
 */
#include "effects/move_to_target_by_curve.h"

#include <cmath>

#include "effects/bezier.h"
#include "effects/effect_random.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"

namespace Tesk {

void MoveToTargetByCurve::awake() {
    mOringinPos = transform().localPosition();
    mOringinRotate = transform().localRotation();
    originScale_ = transform().localScale();
    mFsm = object().get<eng::Fsm>();
    // Replaces any name set before awake; another state has to be assigned after it.
    fsmName = "S_End";
    ResetFunc();
    pointsList.clear();
    index = 0;
}

void MoveToTargetByCurve::onEnable() {
    StartFunc();
}

void MoveToTargetByCurve::StartFunc() {
    const eng::Object* target = mTargetTrans.get();
    if (!target) {
        eng::log::warn(object().path(), ": MoveToTargetByCurve has no target; it stays");
        isRun = false;
        return;
    }
    eng::Vec3 end = target->transform().localPosition();
    // Without a control object the curve is a straight line.
    eng::Vec3 control =
        controlTrans ? controlTrans->transform().localPosition() : (mOringinPos + end) * 0.5f;
    if (mOffsetRange != 0) {
        const float r1 = EffectRandom::Range(0.5f * mOffsetRange, mOffsetRange);
        EffectRandom::RangeInt(1, 3);  // drawn and thrown away, as the spread always did
        const float sign = EffectRandom::RangeInt(1, 3) == 1 ? 1.0f : -1.0f;
        // x and y get the same signed amount, so the spread lies on one diagonal: with
        // mOffsetRange 2 and sign -1 the end moves by -1 to -2 on both. The control point shares
        // the sign but draws its own distance.
        end += eng::Vec3{sign * r1, sign * r1, 0};
        const float r2 = EffectRandom::Range(0.5f * mOffsetRange, mOffsetRange);
        control += eng::Vec3{sign * r2, sign * r2, 0};
    }
    pointsList = Utils::GetBersaier2(mContrlPoints, nullptr, mOringinPos, end, control);
    // The shrink for a point reached: a target scale of 0.5 over 20 points takes 0.025 off each
    // axis.
    mOffsetScale = (1 - mTargetScale) / static_cast<float>(pointsList.size());
    // A second start flies the new path from its beginning.
    index = 0;
    isRun = true;
}

void MoveToTargetByCurve::update() {
    if (!isRun) return;
    if (index < 0 || index >= static_cast<int>(pointsList.size())) {
        isRun = false;
        return;
    }
    const eng::Vec3 goal = pointsList[static_cast<size_t>(index)];
    eng::Vec3 p = transform().localPosition();
    const eng::Vec3 d = goal - p;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float step = speed * world().time().delta;
    // Stopping at the goal prevents overshoot: at speed 5 and a delta of 0.02 the step is 0.1, so
    // a goal 0.04 away is hit exactly and the other 0.06 is dropped. It also keeps a zero len out
    // of the division.
    p = len <= step ? goal : p + d * (step / len);
    transform().setLocalPosition(p);
    const eng::Vec3 left = goal - p;
    if (left.x * left.x + left.y * left.y + left.z * left.z >= 0.01f * 0.01f) return;
    ++index;
    if (index >= static_cast<int>(pointsList.size())) {
        isRun = false;
        MoveEnd();
        return;
    }
    if (mIsRotate) {
        const eng::Vec3 dir =
            pointsList[static_cast<size_t>(index)] - pointsList[static_cast<size_t>(index - 1)];
        // The factor turns radians into degrees. A segment going straight up gives 90, so the
        // picture should point along +x when unrotated.
        transform().setLocalRotation({0, 0, std::atan2(dir.y, dir.x) * 57.29578f});
    }
    const eng::Vec3 s = transform().localScale();
    transform().setLocalScale({s.x - mOffsetScale, s.y - mOffsetScale, s.z - mOffsetScale});
}

void MoveToTargetByCurve::MoveEnd() {
    if (eng::Fsm* fsm = mFsm.get()) fsm->setState(fsmName);
}

// Ends the flight without MoveEnd, so the Fsm keeps its state.
void MoveToTargetByCurve::StopFunc() {
    isRun = false;
    ResetFunc();
}

void MoveToTargetByCurve::ResetFunc() {
    index = 0;
    transform().setLocalPosition(mOringinPos);
    transform().setLocalRotation(mOringinRotate);
    // The scale lost on the way comes back too, so a second flight is the same.
    transform().setLocalScale(originScale_);
}

bool MoveToTargetByCurve::receiveMessage(std::string_view name, const std::any&) {
    if (name == "StartFunc")
        StartFunc();
    else if (name == "StopFunc")
        StopFunc();
    else if (name == "ResetFunc")
        ResetFunc();
    else if (name == "MoveEnd")
        MoveEnd();
    else
        return false;
    return true;
}

}  // namespace Tesk
