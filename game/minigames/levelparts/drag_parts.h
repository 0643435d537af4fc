// Objects the player drags or turns within limits, and a follower that
// glides after a target.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

// Moves by the pointer's movement, held inside [minX, maxX] x [minY, maxY]
// (world). `carm` is the camera's object (the main camera when empty).
class JMoveObjByMouse : public eng::Component,
                        public eng::BeginDragHandler,
                        public eng::DragHandler {
public:
    eng::Ref<eng::Object> carm;
    float minX = -100, minY = -100, maxX = 100, maxY = 100;
    eng::Vec3 lastPos, curPos, offset;
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;

protected:
    eng::Vec3 pointerWorld(eng::Vec2 screen) const;
};

// The same, its place kept in the level data (boliPos3, hundredths of a
// unit in its parent's space).
class Level4_JMoveObj : public JMoveObjByMouse {
public:
    void UpdatePosFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void onEnable() override;
};

class JIRotateAngle : public eng::Component {
public:
    virtual void ResponseFunc(float /*value*/) {}
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

// Rises and sinks with a turn: `factor` units of height per unit turned,
// inside [minY, maxY] (local); turning down at the bottom asks for "S_Judge".
class Level7_MoveByAngle : public JIRotateAngle {
public:
    float minY = 0, maxY = 1, factor = 0.2f;
    void ResponseFunc(float value) override;
};

class JLerpMove;

// Follows the pointer on the axes set, the other axes kept.
class MoveFixedDir : public eng::Component, public eng::DragHandler {
public:
    bool isX = true, isY = false;
    eng::Vec3 mPos;  // the target of the last step
    void onDrag(eng::PointerEventData& data) override;

protected:
    virtual void Apply(eng::Vec3 target);
};

// A slider: x held inside [minX, maxX]; an optional follower goes after it.
class Level7_MoveByMouse : public MoveFixedDir {
public:
    float minX = -100, maxX = 100;
    eng::Ref<JLerpMove> jLerpMove;

protected:
    void Apply(eng::Vec3 target) override;
};

// Glides toward a target point on the axes set; reaching its goal object
// (`targetPos`) reports "S_Enter".
class JLerpMove : public eng::Component {
public:
    bool isX = true, isY = false;
    float speed = 1;
    eng::Ref<eng::Object> targetPos;
    bool mIsLerp = false;
    eng::Vec3 mTargetPos;

    void UpdatePosFunc(eng::Vec3 p);
    void JudgeFunc();
    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;

private:
    bool goalOrWarn();
    bool warned_ = false;
};

}  // namespace Tesk
