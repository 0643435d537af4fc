// The event system: runs the current input module once per frame (pointer
// events phase), merges the ray casters' answers and keeps the selection.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/event_data.h"

namespace eng {

class BaseInputModule;
class UiRaycaster;

class EventSystem : public System {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system of the current world, or null.
    static EventSystem* current();

    void frame(Phase phase) override;

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // Every caster's hits, UI first, each caster's order kept.
    void raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    static bool compareResults(const RaycastResult& a, const RaycastResult& b);

    Object* selected() const { return selected_.get(); }
    Object* firstSelected() const { return firstSelected_.get(); }
    void setFirstSelected(Object* o) { firstSelected_ = o; }
    // Sends deselect to the old and select to the new selection.
    void setSelected(Object* o);

    BaseInputModule* currentModule() const;
    // Whether a pointer (mouse or finger id) is over a UI element.
    bool isPointerOverUi(int pointerId = kMouseLeftId) const;

private:
    void changeModule(BaseInputModule* module);

    Ref<Object> selected_, firstSelected_;
    Ref<Component> current_;
    // Kept between frames so a steady frame allocates nothing.
    std::vector<Ref<Component>> modules_, casters_;
    bool casting_ = false;
    bool selecting_ = false;
    std::unique_ptr<UiRaycaster> uiFallback_;
};

}  // namespace eng
