/*
 * Rolls a ring of items by a single phase, counted in turns of the ring: an item's place and
 * visibility follow from the phase plus its index over the item count. ChangeFunc sets a target
 * one step away, update moves toward it linearly, and Settle lands on it and calls back.
 */
#include "game/minigames/addtions/cut_obj_anim_com.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

namespace {
float frac(float x) {
    return x - std::floor(x);
}
}  // namespace

void CutObjAnimCom::awake() {
    mItems.clear();
    const size_t children = object().childCount();
    // Items are taken last to first; the last child is the frame.
    for (size_t i = children > 0 ? children - 1 : 0; i-- > 0;)
        mItems.emplace_back(object().child(i));
    if (mItems.empty())
        eng::log::warn("CutObjAnimCom (", object().path(),
                       "): no drum items (it needs n + 1 children)");
    mReady = true;
}

void CutObjAnimCom::Layout(float phase) {
    mPhase = phase;
    const int n = static_cast<int>(mItems.size());
    if (n == 0) return;
    const float ring = offsetDis * static_cast<float>(n);
    const float shown = static_cast<float>(showCount) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        eng::Object* o = mItems[static_cast<size_t>(i)].get();
        if (!o) continue;
        const float f = frac(phase + static_cast<float>(i) / static_cast<float>(n));
        // With 5 items, offsetDis 1, showCount 3 and phase 0.4, item 0 has f 0.4, lies at 1 and is
        // shown; item 2 has f 0.8, lies at 3 and is scaled to zero.
        const float d = f * ring - offsetDis;
        o->transform().setLocalPosition(isVertical ? eng::Vec3{0, d, 0} : eng::Vec3{d, 0, 0});
        const float s = f < shown ? 1.0f : 0.0f;
        o->transform().setLocalScale({s, s, s});
    }
}

void CutObjAnimCom::Init(const GamePlayArgs& args) {
    initIndex = minigame::ArgInt(args, 2, initIndex);
    ResetFunc();
}

void CutObjAnimCom::ResetFunc() {
    // A reset may come before awake; without the items n would be 0 and the start phase would not
    // be laid out.
    if (!mReady) awake();
    const int n = static_cast<int>(mItems.size());
    mRunning = false;
    if (n == 0) return;
    mTarget = frac(static_cast<float>(initIndex + 2) / static_cast<float>(n));
    Layout(mTarget);
}

void CutObjAnimCom::ChangeFunc(const GamePlayArgs& args) {
    const int n = static_cast<int>(mItems.size());
    if (n == 0) {
        CallBack();
        return;
    }
    const float step = 1.0f / static_cast<float>(n);
    // From where the last step was headed, so quick taps never lose a step.
    mFrom = mTarget;
    // The target may leave 0..1 during a roll, so the drum crosses the seam by one step instead of
    // running back round the ring: with 5 items, a step down from 0 heads for -0.2 and settles at
    // 0.8.
    mTarget = mFrom + (minigame::ArgBool(args, 1) ? step : -step);
    mTime = 0;
    mRunning = true;
    if (!object().activeInHierarchy()) Settle();
}

void CutObjAnimCom::Settle() {
    mRunning = false;
    mTarget = frac(mTarget);
    Layout(mTarget);
    CallBack();
}

void CutObjAnimCom::onDisable() {
    if (mRunning) Settle();
}

void CutObjAnimCom::update() {
    if (!mRunning) return;
    mTime += world().time().delta;
    if (mTime < kStepSeconds) {
        Layout(mFrom + (mTarget - mFrom) * (mTime / kStepSeconds));
        return;
    }
    Settle();
}

}  // namespace Tesk
