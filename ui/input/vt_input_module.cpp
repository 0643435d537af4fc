/*
 * Turns the frame's input state into UI events, and filters the hits of a 2D ray cast.
 * updateModule records the mouse position that shouldActivateModule compares, while process sends
 * events to the selected object first, then handles fingers, then the mouse. Finger data is kept
 * between frames by finger id, and keyboard or stick moves share a last time, direction and count
 * that pace their repeats. Handlers may destroy the module, so the pointer code holds a reference
 * to itself and checks it before touching members again.
 */
#include "ui/input/vt_input_module.h"

#include "engine/app/platform.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/event_handlers.h"
#include "engine/input/event_system.h"
#include "engine/input/execute_events.h"

namespace Vantor {

namespace {
bool approxZero(float v) {
    return v > -1e-5f && v < 1e-5f;
}
}  // namespace

// Focus matters on desktop alone; on other platforms an unfocused module keeps working.
bool VTInputModule::unfocusedDesktop() const {
    return !focused_ && eng::platform::platformKind() == eng::platform::PlatformKind::Desktop;
}

void VTInputModule::updateModule() {
    // Both positions stay frozen while unfocused, so a mouse moved meanwhile shows up as movement
    // on the first update after focus returns.
    if (unfocusedDesktop()) return;
    m_LastMousePosition = m_MousePosition;
    if (eng::Input* in = input()) m_MousePosition = in->mousePosition();
}

bool VTInputModule::isModuleSupported() const {
    eng::Input* in = input();
    return m_ForceModuleActive || (in && (in->mousePresent || in->touchSupported()));
}

// Mouse movement is the difference between the last two updateModule calls, so that method has to
// run before this one for movement to count.
bool VTInputModule::shouldActivateModule() const {
    if (!BaseInputModule::shouldActivateModule()) return false;
    eng::Input* in = input();
    if (!in) return m_ForceModuleActive;
    return m_ForceModuleActive || in->buttonDown(m_SubmitButton) ||
           in->buttonDown(m_CancelButton) || !approxZero(in->axisRaw(m_HorizontalAxis)) ||
           !approxZero(in->axisRaw(m_VerticalAxis)) || m_MousePosition != m_LastMousePosition ||
           in->mouseButtonDown(0) || in->touchCount() > 0;
}

void VTInputModule::activateModule() {
    // Making both positions equal keeps the jump to the current position from reading as movement.
    if (eng::Input* in = input()) m_MousePosition = m_LastMousePosition = in->mousePosition();
    if (eng::EventSystem* es = eventSystem())
        es->setSelected(es->selected() ? es->selected() : es->firstSelected());
}

// Clearing the selection means the next activation starts from firstSelected, unless something
// else is selected by then.
void VTInputModule::deactivateModule() {
    if (eng::EventSystem* es = eventSystem()) es->setSelected(nullptr);
}

void VTInputModule::process() {
    // A ban stops everything, including the release of a finger lifted meanwhile; its entry stays
    // in pointerData_ until processTouchEvents finds no touches.
    if (m_Ban || unfocusedDesktop()) return;
    eng::EventSystem* es = eventSystem();
    const bool usedBySelected = sendUpdateEventToSelectedObject();
    // A selected object that uses the update event blocks navigation for this frame. Submit and
    // cancel are looked at only when no handler used a move.
    if (es && es->sendNavigationEvents && !usedBySelected) {
        if (!sendMoveEventToSelectedObject()) sendSubmitEventToSelectedObject();
    }
    eng::Input* in = input();
    if (!in) return;
    // Fingers first; the mouse (where there is one) when no finger is down,
    // so a touch-screen desktop keeps both. The frame that clears the last
    // lifted finger's data has no finger down either: a mouse press made in
    // it counts.
    eng::Ref<eng::Component> self(this);
    if (in->touchCount() > 0 || hasFingerData()) {
        processTouchEvents();
        if (!self) return;
    }
    if (in->touchCount() == 0 && in->mousePresent) processMouseEvent();
}

bool VTInputModule::hasFingerData() const {
    // The map is ordered by id, so its last key is the largest: keys -1 and 0 give true, -1 alone
    // gives false.
    return !pointerData_.empty() && pointerData_.rbegin()->first >= 0;
}

bool VTInputModule::sendUpdateEventToSelectedObject() {
    eng::EventSystem* es = eventSystem();
    if (!es || !es->selected()) return false;
    eng::BaseEventData data;
    eng::events::execute<eng::UpdateSelectedHandler>(
        es->selected(), [&](eng::UpdateSelectedHandler& h) { h.onUpdateSelected(data); });
    return data.used();
}

bool VTInputModule::sendSubmitEventToSelectedObject() {
    eng::EventSystem* es = eventSystem();
    eng::Input* in = input();
    if (!es || !in || !es->selected()) return false;
    eng::BaseEventData data;
    if (in->buttonDown(m_SubmitButton))
        eng::events::execute<eng::SubmitHandler>(es->selected(),
                                                 [&](eng::SubmitHandler& h) { h.onSubmit(data); });
    // The selection is read again here, so a submit handler that changes it also changes who gets
    // the cancel. Both events share one data object, and use by either makes the result true.
    if (in->buttonDown(m_CancelButton))
        eng::events::execute<eng::CancelHandler>(es->selected(),
                                                 [&](eng::CancelHandler& h) { h.onCancel(data); });
    return data.used();
}

bool VTInputModule::sendMoveEventToSelectedObject() {
    eng::Input* in = input();
    eng::EventSystem* es = eventSystem();
    if (!in || !es) return false;
    const float now = static_cast<float>(world().time().unscaledTime);
    eng::Vec2 move{in->axisRaw(m_HorizontalAxis), in->axisRaw(m_VerticalAxis)};
    const bool hDown = in->buttonDown(m_HorizontalAxis), vDown = in->buttonDown(m_VerticalAxis);
    // On the frame of a press the axis may still be ramping up, so 0.2 becomes a full 1; an exact
    // 0 stays 0.
    if (hDown) move.x = move.x < 0 ? -1.0f : move.x > 0 ? 1.0f : 0.0f;
    if (vDown) move.y = move.y < 0 ? -1.0f : move.y > 0 ? 1.0f : 0.0f;
    if (approxZero(move.x) && approxZero(move.y)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // A positive dot product means the direction is less than 90 degrees from the last move sent.
    const bool similar = move.dot(m_LastMoveVector) > 0;
    // A fresh press skips the waiting. A held direction waits m_RepeatDelay after its first move
    // and one rate interval after later ones: with a delay of 0.5 s and 10 actions per second,
    // moves go out at 0, just after 0.5, then just over 0.1 s apart.
    if (!hDown && !vDown) {
        if (similar && m_ConsecutiveMoveCount == 1) {
            if (now <= m_PrevActionTime + m_RepeatDelay) return false;
        } else if (now <= m_PrevActionTime + 1.0f / m_InputActionsPerSecond) {
            return false;
        }
    }
    eng::AxisEventData data;
    data.moveVector = move;
    data.moveDir = determineMoveDirection(move, 0.6f);
    if (data.moveDir != eng::MoveDirection::None) {
        eng::events::execute<eng::MoveHandler>(es->selected(),
                                               [&](eng::MoveHandler& h) { h.onMove(data); });
        // A new direction restarts the count, which becomes 1 below, so its first repeat waits the
        // long delay again.
        if (!similar) m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = now;
        m_LastMoveVector = move;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    return data.used();
}

void VTInputModule::processTouchEvents() {
    eng::Input* in = input();
    const std::vector<eng::Touch> touches = in->touches();
    eng::Ref<eng::Component> self(this);  // a handler may destroy the module's object
    for (const eng::Touch& t : touches) {
        bool pressed = false, released = false;
        // Handlers get a copy that outlives the module should they destroy it.
        eng::PointerEventData work = *getTouchPointerEventData(t, pressed, released);
        processTouchPress(work, pressed, released);
        if (!self) return;
        // A finger lifted this frame gets its release but no move or drag after it.
        if (!released) {
            processMove(work);
            if (!self) return;
            processDrag(work);
            if (!self) return;
        }
        // A lifted finger's data stays until no finger touches.
        pointerData_[t.fingerId] = std::move(work);
    }
    // With no finger left, their data goes, and a press held through a ban
    // gets the release it missed.
    if (touches.empty()) clearPointerData(true);
}

// The left button comes first and alone drives pointer movement; the other buttons get press and
// drag, and scroll goes last with the left button's data. The work array is local, so it survives
// a handler that destroys the module, and it is stored back only if the module is still there.
void VTInputModule::processMouseEvent() {
    MouseState mouse = getMousePointerEventData();
    eng::PointerEventData work[eng::Input::kMouseButtons];
    copyMouseForHandlers(mouse, work);
    ButtonState& left = mouse.buttons[0];
    m_CurrentFocusedObject = left.data->pointerCurrentRaycast.object;
    eng::Ref<eng::Component> self(this);
    processMousePress(left);
    if (!self) return;
    processMove(*left.data);
    processDrag(*left.data);
    // The condition tests self again, so a module destroyed by one button's handlers skips the
    // remaining buttons.
    for (int b = 1; b < eng::Input::kMouseButtons && self; ++b) {
        processMousePress(mouse.buttons[b]);
        if (self) processDrag(*mouse.buttons[b].data);
    }
    if (self) processScroll(*left.data);
    if (!self) return;
    storeMouseFromHandlers(work);
}

// ---- 2D ray caster -------------------------------------------------------------

void VT2DRaycaster::raycast(const eng::PointerEventData& data,
                            std::vector<eng::RaycastResult>& results) {
    // Raw hits are gathered in a member list first, so results is only appended to and keeps what
    // it already held.
    m_RaycastResults.clear();
    raycastPhysics(data, m_RaycastResults);
    for (const eng::RaycastResult& hit : m_RaycastResults) {
        eng::Object* o = hit.object.get();
        if (!o) continue;
        m_VTRaycastFilters.clear();
        for (size_t i = 0; i < o->componentCount(); ++i) {
            eng::Component* c = o->component(i);
            if (!c) continue;
            if (auto* f = dynamic_cast<IVTRaycastFilter*>(c)) m_VTRaycastFilters.push_back(f);
        }
        m_Count = static_cast<int>(m_VTRaycastFilters.size());
        // An object without filters is kept. With filters, one valid answer is enough: for false,
        // true, false the hit is kept and the third is never asked.
        bool keep = m_Count == 0;
        // IsRaycastValid takes no arguments, so the position is shared through this static. It
        // points into the caller's data and is reset right after the loop, so it doesn't dangle
        // once the cast ends.
        s_castPosition = &data.position;
        for (IVTRaycastFilter* f : m_VTRaycastFilters)
            if (f->IsRaycastValid()) {
                keep = true;
                break;
            }
        s_castPosition = nullptr;
        if (keep) results.push_back(hit);
    }
    // The filter list holds raw component pointers, so it is emptied before returning rather than
    // kept until the next cast.
    m_RaycastResults.clear();
    m_VTRaycastFilters.clear();
    m_Count = 0;
}

}  // namespace Vantor
