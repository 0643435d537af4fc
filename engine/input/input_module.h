// Input modules turn raw input into pointer and navigation events. The event
// system runs one of them per frame. PointerInputModule holds the pointer data
// per pointer id and the standard processing steps (press, release, move,
// drag, enter/exit) as building blocks; StandaloneInputModule is the stock
// module for touches, the mouse and keyboard navigation.
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/event_data.h"
#include "engine/input/input.h"

namespace eng {

class EventSystem;

class BaseInputModule : public Component {
public:
    // Once per frame for every enabled module, before one of them processes.
    virtual void updateModule() {}
    virtual bool isModuleSupported() const { return true; }
    virtual bool shouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void activateModule() {}
    virtual void deactivateModule() {}
    virtual void process() = 0;
    // Whether the pointer (mouse or finger id) is over a UI element.
    virtual bool isPointerOverUi(int /*pointerId*/) const { return false; }

    static const std::vector<BaseInputModule*>& all();

protected:
    EventSystem* eventSystem() const;
    Input* input() const;

    // Exit for what the pointer left, enter for what it reached; objects they
    // share up the hierarchy get neither.
    void handlePointerExitAndEnter(PointerEventData& data, Object* newEnter);
    static Object* findCommonRoot(Object* a, Object* b);
    static MoveDirection determineMoveDirection(Vec2 v, float deadZone);

    void onEnable() override;
    void onDisable() override;
};

class PointerInputModule : public BaseInputModule {
public:
    // The pointer data of a pointer id (finger id, or kMouseLeftId...), or null.
    PointerEventData* pointerData(int pointerId);
    const std::map<int, PointerEventData>& allPointerData() const { return pointerData_; }
    bool isPointerOverUi(int pointerId) const override;

    struct ButtonState {
        PointerEventData* data = nullptr;
        bool pressed = false;   // this frame
        bool released = false;  // this frame
        bool held = false;
    };
    struct MouseState {
        ButtonState buttons[Input::kMouseButtons];
    };

protected:
    // Returns the data, creating it when asked; `created` tells.
    PointerEventData* getPointerData(int id, bool create, bool* created = nullptr);
    void removePointerData(int id);
    // Sends a lost release (below) and exit for every pointer, then forgets
    // them all, or only the fingers' when `fingersOnly`.
    void clearPointerData(bool fingersOnly = false);
    // A press whose release was never seen (input was banned, the module was
    // off): the pressed object gets its up and a drag its end, but nothing is
    // clicked or dropped. Nothing happens when nothing is pressed.
    void releaseLostPress(PointerEventData& data);

    // Fresh data for a touch with this frame's ray-cast result.
    PointerEventData* getTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The three mouse buttons share the left button's ray cast.
    MouseState getMousePointerEventData();

    // The processing steps. Handlers they call may destroy the module, so
    // pass them a copy of the pointer data, check a Ref to the module after
    // each, and store the copy back (as StandaloneInputModule does).
    virtual void processTouchPress(PointerEventData& data, bool pressed, bool released);
    virtual void processMousePress(const ButtonState& button);
    virtual void processMove(PointerEventData& data);
    virtual void processDrag(PointerEventData& data);
    void processScroll(PointerEventData& data);

    void deselectIfSelectionChanged(Object* current, BaseEventData& data);
    static bool shouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold,
                                bool useDragThreshold);
    // Seconds within which a second press on the same object counts as a double click.
    static constexpr double kMultiClickSeconds = 0.3;

    std::map<int, PointerEventData> pointerData_;

    // The mouse buttons' copies for the handlers (see above). The copies take
    // their hovered lists' buffers from the last frame's data, so a mouse at
    // rest allocates nothing.
    void copyMouseForHandlers(MouseState& mouse, PointerEventData (&work)[Input::kMouseButtons]);
    void storeMouseFromHandlers(PointerEventData (&work)[Input::kMouseButtons]);

private:
    void press(PointerEventData& data, Object* hit, bool isTouch);
    void release(PointerEventData& data, Object* hit);
    void raycastInto(PointerEventData& data);
    // Click history of lifted fingers, so a double tap counts.
    struct TapMemory {
        Ref<Object> lastPress;
        double clickTime = 0;
        int clickCount = 0;
    };
    std::map<int, TapMemory> taps_;
    // Kept between frames: the ray cast's answer (unless a caster asks again
    // from inside its cast) and the hovered lists' spare buffers.
    std::vector<RaycastResult> raycastResults_;
    bool raycasting_ = false;
    std::vector<Ref<Object>> spareHovered_[Input::kMouseButtons];
};

class StandaloneInputModule : public PointerInputModule {
public:
    bool forceModuleActive = false;
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;

    void updateModule() override;
    bool isModuleSupported() const override;
    bool shouldActivateModule() const override;
    void activateModule() override;
    void deactivateModule() override;
    void process() override;

    Object* currentFocusedObject() const { return focused_.get(); }

protected:
    bool sendUpdateEventToSelectedObject();
    bool sendMoveEventToSelectedObject();
    bool sendSubmitEventToSelectedObject();
    // Every touch in order; false when there are none.
    bool processTouchEvents();
    void processMouseEvent();

    Vec2 lastMousePosition_, mousePosition_;
    Ref<Object> focused_;
    double prevActionTime_ = 0;
    Vec2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
};

}  // namespace eng
