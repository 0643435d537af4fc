/*
 * Runs a sliding-block tray in which blocks are dragged by physics and snap to a grid. The manager
 * builds the grid, collects the blocks below it and gives each its start position; a block then
 * turns pointer movement into velocity while it is held and asks the manager for the nearest grid
 * place on release. Positions are kept in the tray's local space and converted to world space only
 * when the transform or body is set. When the main block touches the exit, the manager reports the
 * win once and blocks refuse new presses until a reset.
 */
#include "game/minigames/sliding/hrd_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/minigames/puzzle_space.h"
#include "game/minigames/scene_instance.h"

namespace Tesk {

namespace {
// Walks the whole subtree, so blocks may be nested at any depth under the manager.
void collectBlocks(eng::Object& o, std::vector<eng::Ref<JBlock>>& out) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* b = dynamic_cast<JBlock*>(o.component(i))) out.emplace_back(b);
    for (size_t i = 0; i < o.childCount(); ++i) collectBlocks(*o.child(i), out);
}
}  // namespace

JHrdManager* JHrdManager::Instance() {
    return minigames::SceneInstance<JHrdManager>::Get();
}

void JHrdManager::awake() {
    minigames::SceneInstance<JHrdManager>::Take(*this);
}

void JHrdManager::start() {
    const int cols = std::max(columns(), 0), rws = std::max(rows(), 0);
    if (cols == 0 || rws == 0)
        eng::log::error("Sliding blocks ", object().path(), ": grideSize needs columns and rows");
    mGridPos.assign(static_cast<size_t>(cols), std::vector<eng::Vec2>(static_cast<size_t>(rws)));
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rws; ++j)
            mGridPos[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                origin +
                eng::Vec2{cellSize * static_cast<float>(i), cellSize * static_cast<float>(j)};
    // The grid has to be filled by now: InitFunc asks GetInitPos for a grid point straight away.
    collectBlocks(object(), mBlockArray);
    for (auto& b : mBlockArray) b->InitFunc(*this);
}

void JHrdManager::onDestroy() {
    minigames::SceneInstance<JHrdManager>::Leave(*this);
}

eng::Vec2 JHrdManager::GetInitPos(eng::Vec2 cell, int width, int height) const {
    const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
    if (i < 0 || j < 0 || i >= columns() || j >= rows()) {
        eng::log::warn("Sliding blocks ", object().path(), ": start cell (", i, ", ", j,
                       ") is outside the tray");
        return origin;
    }
    // Grid points are the lower corners of cells, while a block is placed by its centre, so half
    // its size is added.
    return GridPos(i, j) + eng::Vec2{cellSize / 2 * static_cast<float>(width),
                                     cellSize / 2 * static_cast<float>(height)};
}

eng::Vec2 JHrdManager::GetNearPos(eng::Vec2 position, int width, int height) const {
    const eng::Vec2 half{cellSize / 2 * static_cast<float>(width),
                         cellSize / 2 * static_cast<float>(height)};
    // The corner is compared, not the centre, so blocks of odd and even size snap alike. With
    // cells of 1 and origin (0, 0), a 2 by 1 block at (2.3, 0.6) has its corner at (1.3, 0.1); the
    // nearest point is (1, 0), and the block goes to (2, 0.5).
    const eng::Vec2 corner = position - half;
    eng::Vec2 best = origin;
    float bestDist = std::numeric_limits<float>::max();
    for (const auto& column : mGridPos)
        for (const eng::Vec2 p : column)
            if (const float d = eng::distance(p, corner); d < bestDist) {
                bestDist = d;
                best = p;
            }
    return best + half;
}

void JHrdManager::ShowHideRigidbody2D(bool on) {
    for (auto& b : mBlockArray)
        if (JBlock* block = b.get())
            if (auto* rb = block->object().get<eng::Rigidbody2D>()) rb->setSimulated(on);
}

void JHrdManager::ResetFunc() {
    // The manager is a parameter, not a capture: the lambda is gone when the routine resumes, but
    // parameters are kept in the coroutine's frame.
    startRoutine([](JHrdManager* self) -> eng::Routine {
        co_await eng::waitSeconds(0.1);
        for (auto& b : self->mBlockArray)
            if (JBlock* block = b.get()) block->ResetFunc();
        // Cleared last, so a won board accepts no press and reports no second win before the
        // blocks are back.
        self->won_ = false;
    }(this));
}

void JHrdManager::WinFunc() {
    if (won_) return;
    // Set before the report, so further contacts with the exit return above.
    won_ = true;
    if (!minigames::reportState(object(), "S_Win"))
        eng::log::error("Sliding blocks ", object().path(), ": no machine takes \"S_Win\"");
}

bool JHrdManager::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "ResetFunc") {
        ResetFunc();
        return true;
    }
    if (name == "ShowHideRigidbody2D") {
        // The pointer form of any_cast gives null for an empty or differently typed argument
        // instead of throwing; that case counts as true.
        const bool* on = std::any_cast<bool>(&arg);
        ShowHideRigidbody2D(on ? *on : true);
        return true;
    }
    return false;
}

// ---- a block ----

void JBlock::InitFunc(JHrdManager& manager) {
    manager_ = &manager;
    body_ = object().get<eng::Rigidbody2D>();
    if (!body_) eng::log::warn("Sliding block ", object().path(), ": no Rigidbody2D");
    if (body_) {
        // Blocks rest as kinematic bodies, so a block pushed against them does not move them. Only
        // a held block becomes dynamic.
        body_->setBodyType(eng::BodyType::Kinematic);
        body_->setFixedRotation(true);
        body_->setGravityScale(0);
    }
    mInitPos = manager.GetInitPos(initIndexInGrid, width, height);
    ResetFunc();
}

eng::Vec2 JBlock::localPos() const {
    JHrdManager* m = manager_.get();
    const eng::Vec3 w = transform().position();
    if (!m) return {w.x, w.y};
    const eng::Vec3 l = m->transform().inverseTransformPoint(w);
    return {l.x, l.y};
}

void JBlock::setLocalPos(eng::Vec2 p) {
    JHrdManager* m = manager_.get();
    // The depth is kept, because the conversion from the tray's plane would replace it.
    const float z = transform().position().z;
    eng::Vec3 w = m ? m->transform().transformPoint({p.x, p.y, 0}) : eng::Vec3{p.x, p.y, 0};
    w.z = z;
    transform().setPosition(w);
}

void JBlock::ResetFunc() {
    if (body_) {
        body_->setVelocity({});
        body_->setBodyType(eng::BodyType::Kinematic);
    }
    // Ends a drag in progress: later events from a finger still down no longer match and are
    // ignored.
    pointer_ = kNoPointer;
    setLocalPos(mInitPos);
}

void JBlock::onPointerDown(eng::PointerEventData& d) {
    JHrdManager* m = manager_.get();
    if (!m || m->won() || dragging()) return;
    if (!minigames::isPrimaryPointer(d.pointerId, static_cast<int>(d.button))) return;
    pointer_ = d.pointerId;
    const eng::Vec3 p = minigames::pointerInLocal(m->object(), d.position);
    // The starting point for the first onDrag, which measures the pointer's step from here.
    // Without it the block would jump off at the speed of a stale distance.
    lastPointer_ = {p.x, p.y};
    if (body_) body_->setBodyType(eng::BodyType::Dynamic);
}

// Nothing to do: onPointerDown has already set up the drag.
void JBlock::onBeginDrag(eng::PointerEventData& /*d*/) {}

void JBlock::onDrag(eng::PointerEventData& d) {
    JHrdManager* m = manager_.get();
    if (!m || d.pointerId != pointer_ || !body_) return;
    if (m->won()) return;
    const eng::Vec3 p3 = minigames::pointerInLocal(m->object(), d.position);
    const eng::Vec2 p{p3.x, p3.y};
    const eng::Vec2 axes = allowAxes();
    // The block is given a speed and not a position, so physics can stop it at other blocks and
    // walls.
    eng::Vec2 v = (p - lastPointer_) * moveSpeed;
    lastPointer_ = p;
    v = {v.x * axes.x, v.y * axes.y};
    // Scales both parts alike, which keeps the direction: with a cap of 5, (6, 8) of length 10
    // becomes (3, 4).
    if (const float s = v.length(), cap = m->maxSpeed(); s > cap && s > 0) v = v * (cap / s);
    // The velocity is in the tray's space; the body moves in the world's.
    const eng::Vec3 o = m->transform().transformPoint({0, 0, 0});
    // Subtracting the transformed origin removes the tray's position and leaves its rotation and
    // scale, which is what a velocity needs.
    const eng::Vec3 e = m->transform().transformPoint({v.x, v.y, 0});
    body_->setVelocity({e.x - o.x, e.y - o.y});
}

void JBlock::onPointerUp(eng::PointerEventData& d) {
    JHrdManager* m = manager_.get();
    if (!m || d.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    if (body_) {
        // A kinematic body still moves by its velocity, so it is cleared, or the block would drift
        // off its grid place.
        body_->setVelocity({});
        body_->setBodyType(eng::BodyType::Kinematic);
    }
    setLocalPos(m->GetNearPos(localPos(), width, height));
}

void JBlock::touched(const eng::Object& other) {
    JHrdManager* m = manager_.get();
    // Both contact callbacks end here, so the exit may be a solid collider or a trigger.
    if (m && object().compareTag("Main Block") && other.compareTag("Exit")) m->WinFunc();
}

void JBlock::onCollisionEnter2D(const eng::Collision2D& c) {
    if (c.other) touched(c.other->object());
}

void JBlock::onTriggerEnter2D(eng::Collider2D& other) {
    touched(other.object());
}

}  // namespace Tesk
