// The input demo's two pieces: something to drag and a place to drop it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace eng {

// Follows the pointer while dragged; goes back home unless a target took it.
class DemoDraggable : public Component,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    static void registerType();

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    // A target keeps the piece at `at`.
    void accept(Vec3 at);
    bool dragging() const { return dragging_; }

private:
    void setCollidersEnabled(bool on);
    Vec3 home_;
    Vec2 grab_;
    bool dragging_ = false, accepted_ = false;
};

// Takes a dropped DemoDraggable, centres it and lights `lit`.
class DemoDropTarget : public Component, public DropHandler {
public:
    static void registerType();
    Ref<Object> lit;
    int drops = 0;
    void onDrop(PointerEventData& data) override;
};

}  // namespace eng
