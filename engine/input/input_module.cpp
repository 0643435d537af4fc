/*
 * Turns the frame's touches and mouse state into handler calls on the objects under each pointer,
 * and navigation input into calls on the selected object. The state of a pointer lives in
 * pointerData_ under its id from frame to frame. In a frame it is refreshed with a new position
 * and ray cast, copied, passed through press, move and drag, and stored back. A handler may
 * destroy the module at any point, so the code works on the copies and tests a Ref to itself
 * before it touches members again.
 */
#include "engine/input/input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/event_handlers.h"
#include "engine/input/event_system.h"
#include "engine/input/execute_events.h"
#include "engine/input/raycaster.h"

namespace eng {
namespace {
// Built on first use, so a module can register whatever the order of static initialisation. The
// pointers own nothing: onDisable has to take a module out before it goes away.
std::vector<BaseInputModule*>& modules() {
    static std::vector<BaseInputModule*> list;
    return list;
}
}  // namespace

// ---- BaseInputModule ---------------------------------------------------------

const std::vector<BaseInputModule*>& BaseInputModule::all() {
    return modules();
}

void BaseInputModule::onEnable() {
    auto& m = modules();
    // The search keeps a module from being listed twice, and the list stays in the order of
    // enabling.
    if (std::find(m.begin(), m.end(), this) == m.end()) m.push_back(this);
}

void BaseInputModule::onDisable() {
    std::erase(modules(), this);
}

EventSystem* BaseInputModule::eventSystem() const {
    return world().system<EventSystem>();
}
Input* BaseInputModule::input() const {
    return world().system<Input>();
}

// For each ancestor of a, nearest first, the whole chain of b is searched, so the first match is
// the deepest shared object. An object counts as its own ancestor: with b the parent of a, the
// result is b.
Object* BaseInputModule::findCommonRoot(Object* a, Object* b) {
    if (!a || !b) return nullptr;
    for (Object* x = a; x; x = x->parent())
        for (Object* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

// Moves the pointer from data.pointerEnter to newEnter and keeps data.hovered equal to the chain
// that was entered. Going from Panel/A to Panel/B sends exit to A and enter to B, while Panel, the
// common root, gets neither. A null newEnter sends exit to everything still hovered.
void BaseInputModule::handlePointerExitAndEnter(PointerEventData& data, Object* newEnter) {
    auto sendExit = [&](Object* o) {
        events::execute<PointerExitHandler>(o,
                                            [&](PointerExitHandler& h) { h.onPointerExit(data); });
    };
    // With one end missing there is no common root to stop at, so the whole hovered list is let
    // go. This also covers an entered object that was destroyed while its parents were still
    // listed as hovered.
    if (!newEnter || !data.pointerEnter) {
        // Innermost first: from the entered object up, then anything left over.
        std::vector<Ref<Object>> order;
        for (Object* t = data.pointerEnter.get(); t; t = t->parent())
            if (std::any_of(data.hovered.begin(), data.hovered.end(),
                            [&](const Ref<Object>& h) { return h == t; }))
                order.emplace_back(t);
        // Finds objects that were entered but are no longer above pointerEnter, because it was
        // destroyed or moved to another parent. Without this pass they would never get their exit.
        for (auto& h : data.hovered)
            if (h && std::none_of(order.begin(), order.end(),
                                  [&](const Ref<Object>& o) { return o == h.get(); }))
                order.push_back(h);
        // Emptied before the calls, and the loop runs over the local list, so a handler that
        // changes data.hovered can't disturb it.
        data.hovered.clear();
        for (auto& h : order) sendExit(h.get());
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    // Exit handlers run before the new object is entered and may destroy it; the Ref then reads
    // null and the enter half is skipped.
    Ref<Object> target(newEnter);
    Object* common = findCommonRoot(data.pointerEnter.get(), newEnter);
    for (Object* t = data.pointerEnter.get(); t && t != common; t = t->parent()) {
        Ref<Object> keep(t);
        // The entry goes before its handler runs, and entries whose objects were destroyed are
        // dropped along with it.
        std::erase_if(data.hovered, [&](const Ref<Object>& h) { return h.get() == t || !h; });
        sendExit(t);
        if (!keep) break;  // an exit handler destroyed it
    }
    // Set between the two halves, so enter handlers already see the new object in
    // data.pointerEnter.
    data.pointerEnter = target;
    if (!target) return;
    // Enters from the innermost object up to, but not including, the common root. The Ref is
    // needed because the step to t->parent() comes after a handler that may have destroyed t.
    for (Object* t = target.get(); t && t != common; t = t->parent()) {
        Ref<Object> keep(t);
        data.hovered.emplace_back(t);
        events::execute<PointerEnterHandler>(
            t, [&](PointerEnterHandler& h) { h.onPointerEnter(data); });
        if (!keep) break;
    }
}

MoveDirection BaseInputModule::determineMoveDirection(Vec2 v, float deadZone) {
    if (v.x * v.x + v.y * v.y < deadZone * deadZone) return MoveDirection::None;
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// ---- PointerInputModule --------------------------------------------------------

PointerEventData* PointerInputModule::pointerData(int pointerId) {
    auto it = pointerData_.find(pointerId);
    return it == pointerData_.end() ? nullptr : &it->second;
}

// Answers from the ray cast stored last for this pointer and casts nothing itself. An unknown
// pointer, or a hit from a caster with another sort group than 0, gives false.
bool PointerInputModule::isPointerOverUi(int pointerId) const {
    auto it = pointerData_.find(pointerId);
    if (it == pointerData_.end()) return false;
    const RaycastResult& r = it->second.pointerCurrentRaycast;
    return r.isValid() && r.module->sortGroup() == 0;
}

// created may be null. It tells the caller that the entry is new and holds no earlier position, so
// a delta must not be measured from it.
PointerEventData* PointerInputModule::getPointerData(int id, bool create, bool* created) {
    auto it = pointerData_.find(id);
    if (created) *created = false;
    if (it != pointerData_.end()) return &it->second;
    if (!create) return nullptr;
    if (created) *created = true;
    PointerEventData& d = pointerData_[id];
    d.pointerId = id;
    return &d;
}

void PointerInputModule::removePointerData(int id) {
    auto it = pointerData_.find(id);
    if (it == pointerData_.end()) return;
    // A finger's entry is erased when it lifts, so its click history moves to taps_. Otherwise the
    // second tap of a double tap would start again at a count of 1.
    if (id >= 0) taps_[id] = {it->second.lastPress, it->second.clickTime, it->second.clickCount};
    pointerData_.erase(it);
}

void PointerInputModule::clearPointerData(bool fingersOnly) {
    // The ids are gathered first because the handlers called below may add or remove entries while
    // the map is being walked.
    std::vector<int> ids;
    for (auto& [id, d] : pointerData_)
        if (!fingersOnly || id >= 0) ids.push_back(id);
    Ref<Component> self(this);  // handlers may destroy the module
    for (int id : ids) {
        PointerEventData* d = pointerData(id);
        if (!d) continue;
        PointerEventData work = *d;
        releaseLostPress(work);
        if (!self) return;
        handlePointerExitAndEnter(work, nullptr);
        if (!self) return;
        // Stored back before the removal below, which reads the click history from the map entry
        // and not from the copy.
        pointerData_[id] = std::move(work);
    }
    for (int id : ids) removePointerData(id);
}

// Ends a press or drag that will get no normal release. The pressed object gets its up and a
// running drag its end, but no click or drop is sent.
void PointerInputModule::releaseLostPress(PointerEventData& data) {
    if (!data.pointerPress && !(data.pointerDrag && data.dragging)) return;
    Ref<Component> self(this);
    events::execute<PointerUpHandler>(data.pointerPress.get(),
                                      [&](PointerUpHandler& h) { h.onPointerUp(data); });
    if (!self) return;
    if (data.pointerDrag && data.dragging)
        events::execute<EndDragHandler>(data.pointerDrag.get(),
                                        [&](EndDragHandler& h) { h.onEndDrag(data); });
    // Cleared after the calls, so the handlers can still read what was pressed and dragged. Only
    // data is touched from here on, so the module needs no further test.
    data.eligibleForClick = false;
    data.setPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void PointerInputModule::raycastInto(PointerEventData& data) {
    std::vector<RaycastResult> nested;
    // The member buffer keeps its capacity between frames. A cast started while another is running
    // gets a local list, since clearing the shared one would wipe the outer cast's results.
    std::vector<RaycastResult>& results = raycasting_ ? nested : raycastResults_;
    const bool outer = !raycasting_;
    raycasting_ = true;
    results.clear();
    if (EventSystem* es = eventSystem()) es->raycastAll(data, results);
    if (outer) raycasting_ = false;
    // The results arrive in merged order, so the front one is the topmost. No hit stores an empty
    // result, which keeps last frame's object from lingering.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    results.clear();  // no hold on what was hit
}

// Points the mouse state at the caller's copies, so work must live as long as mouse is used. The
// spare vectors are moved in first: the copy assignment can then reuse their capacity instead of
// allocating.
void PointerInputModule::copyMouseForHandlers(MouseState& mouse,
                                              PointerEventData (&work)[Input::kMouseButtons]) {
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        work[b].hovered = std::move(spareHovered_[b]);
        work[b] = *mouse.buttons[b].data;
        mouse.buttons[b].data = &work[b];
    }
}

void PointerInputModule::storeMouseFromHandlers(PointerEventData (&work)[Input::kMouseButtons]) {
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        // The swap puts the new state in the map and leaves the old state in work. Its hovered
        // vector is emptied and kept as the spare for the next frame, which drops the references
        // but not the capacity.
        std::swap(pointerData_[work[b].pointerId], work[b]);
        spareHovered_[b] = std::move(work[b].hovered);
        spareHovered_[b].clear();
    }
}

PointerEventData* PointerInputModule::getTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    bool created = false;
    PointerEventData* d = getPointerData(touch.fingerId, true, &created);
    if (created)
        if (auto it = taps_.find(touch.fingerId); it != taps_.end()) {
            d->lastPress = it->second.lastPress;  // the next press compares against it
            d->clickTime = it->second.clickTime;
            d->clickCount = it->second.clickCount;
            taps_.erase(it);
        }
    d->reset();
    // A finger without an entry counts as pressed whatever its phase, for instance when its data
    // was cleared in the middle of a touch. Pressed and released can both be true in one frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.released();
    if (created) d->position = touch.position;
    // Must come before the position is overwritten. A finger going from (100, 40) to (103, 44)
    // gives a delta of (3, 4).
    d->delta = pressed ? Vec2{} : touch.position - d->position;
    d->position = touch.position;
    d->button = PointerButton::Left;
    d->scrollDelta = {};
    raycastInto(*d);
    return d;
}

// The ray is cast once, for the left button; the other two copy its position, movement, scroll and
// hit, but keep their own press and drag state.
PointerInputModule::MouseState PointerInputModule::getMousePointerEventData() {
    MouseState state;
    Input* in = input();
    const int ids[Input::kMouseButtons] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    bool created = false;
    PointerEventData* left = getPointerData(kMouseLeftId, true, &created);
    left->reset();
    const Vec2 pos = in ? in->mousePosition() : Vec2{};
    if (created) left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = in ? in->mouseScrollDelta() : Vec2{};
    left->button = PointerButton::Left;
    raycastInto(*left);
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        PointerEventData* d = b == 0 ? left : getPointerData(ids[b], true);
        if (b > 0) {
            d->reset();
            d->position = left->position;
            d->delta = left->delta;
            d->scrollDelta = left->scrollDelta;
            d->pointerCurrentRaycast = left->pointerCurrentRaycast;
            // Relies on PointerButton having the same order as Input's button indices: left,
            // right, middle.
            d->button = static_cast<PointerButton>(b);
        }
        state.buttons[b] = {d, in && in->mouseButtonDown(b), in && in->mouseButtonUp(b),
                            in && in->mouseButton(b)};
    }
    return state;
}

// Pressing a child of the selected object finds that same object going up, so the selection stays.
// Pressing empty space finds null and clears it.
void PointerInputModule::deselectIfSelectionChanged(Object* current, BaseEventData&) {
    EventSystem* es = eventSystem();
    if (!es) return;
    // Selecting what is pressed is the job of a select handler up the hierarchy.
    Object* selectable = events::getEventHandler<SelectHandler>(current);
    if (selectable != es->selected()) es->setSelected(nullptr);
}

bool PointerInputModule::shouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const Vec2 d = pressPos - currentPos;
    // Reaching the threshold exactly is enough. At 10 pixels, a move of (6, 8) gives 100 against
    // 100 and starts the drag, while (6, 7) gives 85 and doesn't.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

// Starts a press and records what the later steps need: the press position for the drag threshold,
// the pressed object for the click, and the nearest drag handler. The fields are reset first, so
// handlers never see values from the previous press.
void PointerInputModule::press(PointerEventData& data, Object* hit, bool isTouch) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    Ref<Component> self(this);  // handlers may destroy the module
    deselectIfSelectionChanged(hit, data);
    if (!self) return;
    // A new finger has hovered over nothing yet, so enter is sent here, ahead of the down event.
    // The mouse gets its enter from processMove.
    if (isTouch && data.pointerEnter.get() != hit) handlePointerExitAndEnter(data, hit);

    Object* pressed = events::executeHierarchy<PointerDownHandler>(
        hit, [&](PointerDownHandler& h) { h.onPointerDown(data); });
    if (!self) return;
    // An object that handles only clicks still has to be recorded as pressed, or release could not
    // match it.
    if (!pressed) pressed = events::getEventHandler<PointerClickHandler>(hit);

    const double now = world().time().unscaledTime;
    if (pressed && pressed == data.lastPress.get()) {
        // The time is measured from the previous press, not from the first of the series. Three
        // presses on one object, each within kMultiClickSeconds of the last, count 1, 2, 3; a
        // longer pause or another object starts again at 1.
        data.clickCount = now - data.clickTime < kMultiClickSeconds ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.setPointerPress(pressed);
    data.rawPointerPress = hit;
    // This may be a parent of the pressed object, such as a list around a button. processDrag acts
    // on that difference.
    data.pointerDrag = events::getEventHandler<DragHandler>(hit);
    if (Object* drag = data.pointerDrag.get())
        events::execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

// The order is up, then click or drop, then end of drag. The drag fields stay set until the end so
// that drop and end-drag handlers can read them.
void PointerInputModule::release(PointerEventData& data, Object* hit) {
    events::execute<PointerUpHandler>(data.pointerPress.get(),
                                      [&](PointerUpHandler& h) { h.onPointerUp(data); });
    Object* clickHandler = events::getEventHandler<PointerClickHandler>(hit);
    // Compares click handlers, not the objects hit, so pressing one child of a button and
    // releasing over another still clicks. If the click is sent, no drop is, even when a drag was
    // running.
    if (data.pointerPress.get() && data.pointerPress.get() == clickHandler &&
        data.eligibleForClick) {
        events::execute<PointerClickHandler>(
            clickHandler, [&](PointerClickHandler& h) { h.onPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
        events::executeHierarchy<DropHandler>(hit, [&](DropHandler& h) { h.onDrop(data); });
    }
    data.eligibleForClick = false;
    data.setPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging)
        events::execute<EndDragHandler>(data.pointerDrag.get(),
                                        [&](EndDragHandler& h) { h.onEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void PointerInputModule::processTouchPress(PointerEventData& data, bool pressed, bool released) {
    // Held by a Ref because the press may destroy the object; a release in the same frame then
    // works with null.
    Ref<Object> hit = data.pointerCurrentRaycast.object;
    Ref<Component> self(this);  // handlers may destroy the module
    if (pressed) press(data, hit.get(), true);
    if (released && self) {
        release(data, hit.get());
        if (self) handlePointerExitAndEnter(data, nullptr);  // a lifted finger is over nothing
    }
}

void PointerInputModule::processMousePress(const ButtonState& button) {
    PointerEventData& data = *button.data;
    Ref<Object> hit = data.pointerCurrentRaycast.object;
    Ref<Component> self(this);  // handlers may destroy the module
    if (!button.pressed && !button.released && !button.held) {
        releaseLostPress(data);  // let go while nobody listened
        return;
    }
    if (button.pressed) press(data, hit.get(), false);
    if (button.released && self) {
        release(data, hit.get());
        if (!self) return;
        // What was under the pointer while it was held may have changed. Only
        // the left button tracks hovering (the others never get a move).
        if (data.pointerId == kMouseLeftId && hit.get() != data.pointerEnter.get()) {
            // Leaving for null first gives the whole hovered chain its exit and then enters the
            // new chain in full. A single call would skip the shared parents.
            handlePointerExitAndEnter(data, nullptr);
            if (self) handlePointerExitAndEnter(data, hit.get());
        }
    }
}

void PointerInputModule::processMove(PointerEventData& data) {
    handlePointerExitAndEnter(data, data.pointerCurrentRaycast.object.get());
}

void PointerInputModule::processDrag(PointerEventData& data) {
    // A pointer that is held still gets no drag events, even during a drag.
    if (!data.isPointerMoving() || !data.pointerDrag) return;
    EventSystem* es = eventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
    if (!data.dragging &&
        shouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        events::execute<BeginDragHandler>(data.pointerDrag.get(),
                                          [&](BeginDragHandler& h) { h.onBeginDrag(data); });
        // Set after the call, so onBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag that began elsewhere than the press is no click.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        // With a button inside a draggable list, the button gets its up as soon as the list starts
        // to drag. Clearing the press also makes sure that this happens once and that release
        // sends no click.
        events::execute<PointerUpHandler>(data.pointerPress.get(),
                                          [&](PointerUpHandler& h) { h.onPointerUp(data); });
        data.eligibleForClick = false;
        data.setPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    events::execute<DragHandler>(data.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(data); });
}

void PointerInputModule::processScroll(PointerEventData& data) {
    if (!data.isScrolling()) return;
    Object* target =
        events::getEventHandler<ScrollHandler>(data.pointerCurrentRaycast.object.get());
    events::execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.onScroll(data); });
}

// ---- StandaloneInputModule -----------------------------------------------------

void StandaloneInputModule::updateModule() {
    // The old position is saved before the new one is read; shouldActivateModule compares the two
    // to notice movement.
    lastMousePosition_ = mousePosition_;
    if (Input* in = input()) mousePosition_ = in->mousePosition();
}

bool StandaloneInputModule::isModuleSupported() const {
    Input* in = input();
    return forceModuleActive || (in && (in->mousePresent || in->touchSupported()));
}

bool StandaloneInputModule::shouldActivateModule() const {
    if (!BaseInputModule::shouldActivateModule()) return false;
    Input* in = input();
    if (!in) return forceModuleActive;
    return forceModuleActive || in->buttonDown("Submit") || in->buttonDown("Cancel") ||
           in->axisRaw("Horizontal") != 0 || in->axisRaw("Vertical") != 0 ||
           mousePosition_ != lastMousePosition_ || in->mouseButtonDown(0) || in->touchCount() > 0;
}

void StandaloneInputModule::activateModule() {
    // Both are set to the same value, so a jump from before the activation doesn't look like
    // movement.
    if (Input* in = input()) mousePosition_ = lastMousePosition_ = in->mousePosition();
    if (EventSystem* es = eventSystem())
        es->setSelected(es->selected() ? es->selected() : es->firstSelected());
}

void StandaloneInputModule::deactivateModule() {
    // Ends every press, drag and hover now, since this module won't be there to send their ends
    // later.
    clearPointerData();
    if (EventSystem* es = eventSystem()) es->setSelected(nullptr);
}

void StandaloneInputModule::process() {
    EventSystem* es = eventSystem();
    // A selected object that uses the update event, as a text field might, keeps the same keys
    // from also moving the selection or submitting. Submit and cancel are in turn held back when
    // the move was used.
    const bool usedBySelected = sendUpdateEventToSelectedObject();
    if (es && es->sendNavigationEvents && !usedBySelected) {
        if (!sendMoveEventToSelectedObject()) sendSubmitEventToSelectedObject();
    }
    Input* in = input();
    // Any touch at all makes processTouchEvents return true, so the mouse is left out of that
    // frame.
    if (!processTouchEvents() && in && in->mousePresent) processMouseEvent();
}

bool StandaloneInputModule::sendUpdateEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (!es || !es->selected()) return false;
    BaseEventData data;
    events::execute<UpdateSelectedHandler>(
        es->selected(), [&](UpdateSelectedHandler& h) { h.onUpdateSelected(data); });
    return data.used();
}

bool StandaloneInputModule::sendSubmitEventToSelectedObject() {
    EventSystem* es = eventSystem();
    Input* in = input();
    // Submit and cancel share one event, so the result is true if either was used. The selection
    // is read again for cancel because the submit handler may have changed it.
    if (!es || !in || !es->selected()) return false;
    BaseEventData data;
    if (in->buttonDown("Submit"))
        events::execute<SubmitHandler>(es->selected(), [&](SubmitHandler& h) { h.onSubmit(data); });
    if (in->buttonDown("Cancel"))
        events::execute<CancelHandler>(es->selected(), [&](CancelHandler& h) { h.onCancel(data); });
    return data.used();
}

bool StandaloneInputModule::sendMoveEventToSelectedObject() {
    Input* in = input();
    EventSystem* es = eventSystem();
    if (!in || !es) return false;
    const double now = world().time().unscaledTime;
    Vec2 move{in->axisRaw("Horizontal"), in->axisRaw("Vertical")};
    if (in->buttonDown("Horizontal")) move.x = move.x < 0 ? -1.0f : move.x > 0 ? 1.0f : 0.0f;
    if (in->buttonDown("Vertical")) move.y = move.y < 0 ? -1.0f : move.y > 0 ? 1.0f : 0.0f;
    if (move.x == 0 && move.y == 0) {
        // Letting go of the axes ends the series, so the long delay before the first repeat can
        // apply again.
        consecutiveMoveCount_ = 0;
        return false;
    }
    // A positive dot product means less than 90 degrees from the last move. Right then up gives 0
    // and counts as a new direction.
    const bool similar = move.dot(lastMoveVector_) > 0;
    if (!in->buttonDown("Horizontal") && !in->buttonDown("Vertical")) {
        // The first repeat in a direction waits for repeatDelay and later ones for the shorter
        // interval. With a delay of 0.5 and 10 actions per second, a held key moves at 0, just
        // after 0.5, and then about every 0.1 seconds. A fresh press skips both waits.
        if (similar && consecutiveMoveCount_ == 1) {
            if (now <= prevActionTime_ + repeatDelay) return false;
        } else if (now <= prevActionTime_ + 1.0 / inputActionsPerSecond) {
            return false;
        }
    }
    AxisEventData data;
    data.moveVector = move;
    data.moveDir = determineMoveDirection(move, 0.6f);
    if (data.moveDir != MoveDirection::None) {
        events::execute<MoveHandler>(es->selected(), [&](MoveHandler& h) { h.onMove(data); });
        // A new direction restarts the count at 1, which brings the long delay back for its first
        // repeat. Count and time advance even when nothing is selected to receive the move.
        if (!similar) consecutiveMoveCount_ = 0;
        ++consecutiveMoveCount_;
        prevActionTime_ = now;
        lastMoveVector_ = move;
    } else {
        consecutiveMoveCount_ = 0;
    }
    return data.used();
}

bool StandaloneInputModule::processTouchEvents() {
    Input* in = input();
    if (!in) return false;
    // A copy, because touches() refers to Input's own vector, which may change or go away while
    // handlers run.
    const std::vector<Touch> touches = in->touches();
    Ref<Component> self(this);  // a handler may destroy the module's object
    for (const Touch& t : touches) {
        bool pressed = false, released = false;
        // Handlers get a copy that outlives the module should they destroy it.
        PointerEventData work = *getTouchPointerEventData(t, pressed, released);
        processTouchPress(work, pressed, released);
        if (!self) return true;
        // A released finger has already left everything in processTouchPress; moving it here would
        // enter the object again.
        if (!released) {
            processMove(work);
            if (!self) return true;
            processDrag(work);
            if (!self) return true;
        }
        // The copy goes back before the removal, so the click history saved in taps_ includes this
        // touch.
        pointerData_[t.fingerId] = std::move(work);
        if (released) removePointerData(t.fingerId);
    }
    return !touches.empty();
}

void StandaloneInputModule::processMouseEvent() {
    MouseState mouse = getMousePointerEventData();
    // Handlers get copies that outlive the module should they destroy it.
    PointerEventData work[Input::kMouseButtons];
    copyMouseForHandlers(mouse, work);
    ButtonState& left = mouse.buttons[0];
    focused_ = left.data->pointerCurrentRaycast.object;
    Ref<Component> self(this);  // a handler may destroy the module's object
    // The press comes before the move and the drag, so a button released this frame has ended its
    // drag before processDrag could send another step.
    processMousePress(left);
    if (!self) return;
    processMove(*left.data);
    processDrag(*left.data);
    for (int b = 1; b < Input::kMouseButtons && self; ++b) {
        processMousePress(mouse.buttons[b]);
        if (self) processDrag(*mouse.buttons[b].data);
    }
    // Sent once, from the left button's data, because all three carry the same scroll delta.
    if (self) processScroll(*left.data);
    if (!self) return;
    storeMouseFromHandlers(work);
}

}  // namespace eng
