// What the event system hands to handlers: a ray-cast hit, pointer data per
// pointer id, and the small payloads of navigation events.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_ids.h"

namespace eng {

class BaseRaycaster;

struct RaycastResult {
    Ref<Object> object;
    BaseRaycaster* module = nullptr;  // valid for the frame it was found in
    float distance = 0;
    Vec2 screenPosition;
    Vec3 worldPosition;
    Vec2 worldNormal;
    // Sorting of what was hit: larger draws on top.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    int index = 0;  // position in its caster's answer

    bool isValid() const { return module != nullptr && object.get() != nullptr; }
    void clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void use() { used_ = true; }
    void reset() { used_ = false; }

private:
    bool used_ = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    Vec2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    int pointerId = kMouseLeftId;
    Vec2 position;  // screen pixels, y down
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;  // unscaled seconds
    PointerButton button = PointerButton::Left;

    Ref<Object> pointerEnter;          // the object the pointer is over (entered)
    Ref<Object> pointerPress;          // the object that received the down (or the click handler)
    Ref<Object> lastPress;             // the previous press, for click counting
    Ref<Object> rawPointerPress;       // what was hit at the press, handler or not
    Ref<Object> pointerDrag;           // the drag handler found at the press
    std::vector<Ref<Object>> hovered;  // entered objects, innermost first

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool isPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    bool isScrolling() const {
        return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0;
    }
    void setPointerPress(Object* o) {
        lastPress = pointerPress;
        pointerPress = o;
    }
};

}  // namespace eng
