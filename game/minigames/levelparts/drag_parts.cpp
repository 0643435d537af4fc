/*
 * Moves objects by pointer or turn within limits, and glides a follower after a point. Pointer
 * positions become world points through worldPoint before any movement is worked out. A slider
 * hands its clamped position to its optional follower, which covers a share of the remaining way
 * in each update until it is near. Results leave as machine states asked for on the object, or as
 * a position stored in the level data.
 */
#include "game/minigames/levelparts/drag_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/own_machine.h"

namespace Tesk {

namespace {
constexpr float kNear = 0.05f;

eng::Vec3 worldPoint(const eng::render::Camera* cam, eng::Vec2 screen) {
    if (!cam) cam = eng::render::Camera::main();
    if (!cam) return {};
    const eng::Vec2 w = cam->screenToWorld(screen);
    return {w.x, w.y, 0};
}

int hundredths(float v) {
    // Rounded to two decimals, then cut to a whole number.
    const double r = std::round(static_cast<double>(v) * 100.0 * 100.0) / 100.0;
    // The float 1.29 times 100 comes to about 128.999996, which a bare cut would make 128; the
    // rounding turns it into 129 first. The cut goes toward zero, so -0.456 gives -45.
    return static_cast<int>(r);
}
}  // namespace

// ---- draggable with limits ----

eng::Vec3 JMoveObjByMouse::pointerWorld(eng::Vec2 screen) const {
    const eng::render::Camera* cam = carm ? carm->get<eng::render::Camera>() : nullptr;
    return worldPoint(cam, screen);
}

void JMoveObjByMouse::onBeginDrag(eng::PointerEventData& data) {
    lastPos = pointerWorld(data.position);
}

void JMoveObjByMouse::onDrag(eng::PointerEventData& data) {
    curPos = pointerWorld(data.position);
    offset = curPos - lastPos;
    // Follows the pointer even while the object is held at a limit, so turning back moves it at
    // once.
    lastPos = curPos;
    eng::Vec3 p = transform().position() + eng::Vec3{offset.x, offset.y, 0};
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    transform().setPosition(p);
}

void Level4_JMoveObj::onEnable() {
    // self is a parameter, not a capture: the coroutine copies its parameters into its frame,
    // while captures would be lost with the temporary lambda before the wait ends.
    startRoutine([](Level4_JMoveObj* self) -> eng::Routine {
        co_await eng::nextFrame();
        JGloamGame* g = JGloamGame::Instance();
        if (!g) co_return;
        // A reference, so the fallback below is written into the level data too. Its values 70 and
        // 10 put the object at (0.7, 0.1).
        std::vector<int>& saved = g->GetGameLevelData().boliPos3;
        if (saved.size() < 2) {
            eng::log::warn(self->object().name(), ": saved position has ", saved.size(),
                           " values, not 2; starting from 70, 10");
            saved = {70, 10};
        }
        eng::Vec3 p = self->transform().localPosition();
        p.x = static_cast<float>(saved[0]) / 100.0f;
        p.y = static_cast<float>(saved[1]) / 100.0f;
        self->transform().setLocalPosition(p);
    }(this));
}

void Level4_JMoveObj::UpdatePosFunc() {
    if (!object().activeInHierarchy()) return;
    JGloamGame* g = JGloamGame::Instance();
    if (!g) return;
    // Kept in the space it is put back in: a world x would move the object
    // on any stage but the first.
    const eng::Vec3 p = transform().localPosition();
    g->GetGameLevelData().boliPos3 = {hundredths(p.x), hundredths(p.y)};
    Vantor::VTEventManager::SP().ExecuteEvent("E_SaveData", {});
}

bool Level4_JMoveObj::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "UpdatePosFunc") return false;
    UpdatePosFunc();
    return true;
}

// ---- height by rotation ----

bool JIRotateAngle::receiveMessage(std::string_view name, const std::any& arg) {
    if (name != "ResponseFunc") return false;
    float v = 0;
    // Pointer casts match the exact type and give null otherwise; with any other payload the turn
    // is 0 and the message still counts as handled.
    if (auto* f = std::any_cast<float>(&arg))
        v = *f;
    else if (auto* i = std::any_cast<int>(&arg))
        v = static_cast<float>(*i);
    else if (auto* d = std::any_cast<double>(&arg))
        v = static_cast<float>(*d);
    ResponseFunc(v);
    return true;
}

void Level7_MoveByAngle::ResponseFunc(float value) {
    eng::Vec3 p = transform().localPosition();
    if (value > 0 && p.y >= maxY) return;
    if (value < 0 && p.y <= minY) {
        if (enabled()) minigames::SwitchOwnMachine(object(), "S_Judge", true);
        return;
    }
    p.y += factor * value;
    transform().setLocalPosition(p);
}

// ---- sliders on fixed axes ----

void MoveFixedDir::onDrag(eng::PointerEventData& data) {
    const eng::Vec3 w = worldPoint(nullptr, data.position);
    const eng::Vec3 own = transform().position();
    mPos = {isX ? w.x : own.x, isY ? w.y : own.y, own.z};
    Apply(mPos);
}

void MoveFixedDir::Apply(eng::Vec3 target) {
    transform().setPosition(target);
}

void Level7_MoveByMouse::Apply(eng::Vec3 target) {
    target.x = std::clamp(target.x, minX, maxX);
    // Overwrites the unclamped point the base class stored, and the follower below gets the same
    // clamped one.
    mPos = target;
    transform().setPosition(target);
    if (JLerpMove* f = jLerpMove.get()) f->UpdatePosFunc(target);
}

// ---- follower ----

void JLerpMove::awake() {
    // Starting from its own place gives an axis that is not followed a target equal to where the
    // object stood.
    mTargetPos = transform().position();
}

bool JLerpMove::goalOrWarn() {
    if (targetPos) return true;
    if (!warned_)
        eng::log::warn(object().name(), ": the follower has no goal object (targetPos); it stops");
    warned_ = true;
    return false;
}

void JLerpMove::UpdatePosFunc(eng::Vec3 p) {
    mIsLerp = true;
    mTargetPos = {isX ? p.x : mTargetPos.x, isY ? p.y : mTargetPos.y, mTargetPos.z};
}

void JLerpMove::update() {
    if (!mIsLerp) return;
    if (!goalOrWarn()) {
        mIsLerp = false;
        return;
    }
    // At delta 0.02 and speed 5 a tenth of the remaining way is covered; the cap at 1 keeps a long
    // frame from passing the target.
    const float t = std::clamp(world().time().delta * speed, 0.0f, 1.0f);
    const eng::Vec3 cur = transform().position();
    eng::Vec3 next = cur + (mTargetPos - cur) * t;
    next.z = cur.z;
    transform().setPosition(next);
    if ((isX && std::abs(next.x - mTargetPos.x) <= kNear) ||
        (isY && std::abs(next.y - mTargetPos.y) <= kNear))
        mIsLerp = false;
    // The goal object is separate from the glide's target point, so a glide can end without
    // "S_Enter" when that point lies elsewhere.
    const eng::Vec3 goal = targetPos->transform().position();
    const eng::Vec3 d = goal - next;
    if (std::sqrt(d.x * d.x + d.y * d.y) < kNear) {
        mIsLerp = false;
        minigames::SwitchOwnMachine(object(), "S_Enter", true);
    }
}

void JLerpMove::JudgeFunc() {
    mIsLerp = false;
    if (!goalOrWarn()) return;
    const eng::Vec3 d = targetPos->transform().localPosition() - transform().localPosition();
    if (std::sqrt(d.x * d.x + d.y * d.y) < kNear)
        minigames::SwitchOwnMachine(object(), "S_Enter", true);
}

bool JLerpMove::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "JudgeFunc") {
        JudgeFunc();
    } else if (name == "UpdatePosFunc") {
        // A Vec2 gets z 0, which has no effect because UpdatePosFunc keeps its own z.
        if (auto* v = std::any_cast<eng::Vec3>(&arg))
            UpdatePosFunc(*v);
        else if (auto* v2 = std::any_cast<eng::Vec2>(&arg))
            UpdatePosFunc({v2->x, v2->y, 0});
    } else {
        return false;
    }
    return true;
}

}  // namespace Tesk
