// A headless world wired like the application (event pump → input → event
// system → physics), a camera and an input module, and helpers that push
// synthesised SDL events through SDL's own queue.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/camera_view.h"
#include "engine/core/screen.h"
#include "engine/core/ui_hit.h"
#include "engine/input/event_handlers.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "testkit/testkit.h"

namespace pointer_test {

// 100 pixels per unit, world origin at the middle of a 640 x 1136 screen.
class TestCamera : public eng::Component, public eng::CameraView {
public:
    // Screen y grows downwards and world y upwards, hence the flipped sign: pixel (420, 468)
    // becomes world (1, 1).
    eng::Vec2 screenToWorld(eng::Vec2 s) const override {
        return {(s.x - 320) / 100, (568 - s.y) / 100};
    }
    // The inverse of screenToWorld, with z ignored. PointerWorld::px repeats this formula, so the
    // two must change together.
    eng::Vec2 worldToScreen(eng::Vec3 w) const override {
        return {320 + w.x * 100, 568 - w.y * 100};
    }
    float viewDepth() const override { return 0; }
    // All bits are set, so no layer is masked out of the camera's view.
    unsigned cullingMask() const override { return ~0u; }
};

// A UI graphic: a screen rectangle that takes hits while enabled.
class TestGraphic : public eng::Component, public eng::UiHitTarget {
public:
    eng::Rect rect;
    int depth = 0;
    bool acceptsHits() const override { return isActiveAndEnabled(); }
    bool containsScreenPoint(eng::Vec2 p) const override { return rect.contains(p); }
    // Only depth varies, so among test graphics it alone decides which comes first.
    eng::UiHitOrder hitOrder() const override { return {0, 0, depth}; }
    eng::Object& hitObject() override { return object(); }

protected:
    // The list is given this object's address, so each add needs the matching remove when the
    // graphic is disabled.
    void onEnable() override { eng::ui_hits::add(this); }
    void onDisable() override { eng::ui_hits::remove(this); }
};

// Records every pointer event it gets as "name:event" in a shared list.
struct EventLog {
    std::vector<std::string> lines;
    std::string joined() const {
        std::string out;
        // The separator is skipped while the result is empty, so expected strings need no leading
        // space.
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    // Matches whole lines: "Button" alone does not find "Button:down".
    bool has(const std::string& l) const {
        for (auto& x : lines)
            if (x == l) return true;
        return false;
    }
};

class Recorder : public eng::Component,
                 public eng::PointerEnterHandler,
                 public eng::PointerExitHandler,
                 public eng::PointerDownHandler,
                 public eng::PointerUpHandler,
                 public eng::PointerClickHandler {
public:
    EventLog* log = nullptr;
    int lastClickCount = 0;
    // Stays at -99 until a press arrives, a value no finger id in these tests uses.
    int lastPointerId = -99;
    void note(const char* what) {
        if (log) log->lines.push_back(object().name() + ":" + what);
    }
    void onPointerEnter(eng::PointerEventData&) override { note("enter"); }
    void onPointerExit(eng::PointerEventData&) override { note("exit"); }
    void onPointerDown(eng::PointerEventData& d) override {
        lastPointerId = d.pointerId;
        note("down");
    }
    void onPointerUp(eng::PointerEventData&) override { note("up"); }
    void onPointerClick(eng::PointerEventData& d) override {
        lastClickCount = d.clickCount;
        note("click");
    }
};

// Kept apart from Recorder because having a drag handler changes the outcome: a press under a
// dragging parent loses its click, so tests choose which object gets one.
class DragRecorder : public eng::Component,
                     public eng::InitializePotentialDragHandler,
                     public eng::BeginDragHandler,
                     public eng::DragHandler,
                     public eng::EndDragHandler {
public:
    EventLog* log = nullptr;
    void note(const char* what) {
        if (log) log->lines.push_back(object().name() + ":" + what);
    }
    void onInitializePotentialDrag(eng::PointerEventData&) override { note("initDrag"); }
    void onBeginDrag(eng::PointerEventData&) override { note("beginDrag"); }
    void onDrag(eng::PointerEventData&) override {
        // Merges consecutive drags of one object into a single line, so the log does not depend on
        // the number of move steps. Any other line in between lets a new drag line through.
        if (log && (log->lines.empty() || log->lines.back() != object().name() + ":drag"))
            note("drag");
    }
    void onEndDrag(eng::PointerEventData&) override { note("endDrag"); }
};

class DropRecorder : public eng::Component, public eng::DropHandler {
public:
    EventLog* log = nullptr;
    void onDrop(eng::PointerEventData&) override {
        if (log) log->lines.push_back(object().name() + ":drop");
    }
};

// The pointers refer to systems and a component that live in fx's world and are not owned here.
// module must not be used once its object has been destroyed.
struct PointerWorld {
    testkit::WorldFixture fx;
    eng::EventPump* pump = nullptr;
    eng::Input* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::Physics2D* physics = nullptr;
    eng::StandaloneInputModule* module = nullptr;
    EventLog log;

    PointerWorld() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // SDL's queue is shared by the whole process, so events left by an earlier test would
        // otherwise reach this world.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // finger(), px() and TestCamera have this size built into their numbers, so a change here
        // must be made there as well.
        eng::screen::setSize({640, 1136});
        pump = &fx.world->addSystem<eng::EventPump>();
        input = &fx.world->addSystem<eng::Input>();
        // The handler captures the input by raw pointer, which relies on the pump not sending
        // events after the input is gone.
        pump->events.connect([in = input](const SDL_Event& e) { in->handleEvent(e); });
        events = &fx.world->addSystem<eng::EventSystem>();
        physics = &fx.world->addSystem<eng::Physics2D>();
        fx.world->createScene("Test");
        eng::Object& cam = fx.world->createObject("Camera");
        cam.setTag("MainCamera");
        cam.add<TestCamera>();
        cam.add<eng::Physics2DRaycaster>();
        module = fx.world->createObject("EventSystem").add<eng::StandaloneInputModule>();
    }
    // This body runs before fx is destroyed, so the world still exists while the events subsystem
    // is released. The quit balances the init in the constructor.
    ~PointerWorld() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // A scene object with a box collider at a world point, recording pointer events.
    eng::Object& box(const std::string& name, eng::Vec2 at, eng::Vec2 size = {1, 1},
                     eng::Object* parent = nullptr) {
        // Adds only the object and its collider. Nothing is logged until a test also calls
        // record() or recordDrag() on it.
        eng::Object& o = fx.world->createObject(name, parent);
        o.transform().setPosition({at.x, at.y, 0});
        auto* c = o.add<eng::BoxCollider2D>();
        c->size = size;
        c->refresh();
        return o;
    }
    Recorder* record(eng::Object& o) {
        auto* r = o.add<Recorder>();
        // Recorders share one log, which is what lets a test check the order of events across
        // objects.
        r->log = &log;
        return r;
    }
    DragRecorder* recordDrag(eng::Object& o) {
        auto* r = o.add<DragRecorder>();
        r->log = &log;
        return r;
    }
    static eng::Vec2 px(eng::Vec2 world) { return {320 + world.x * 100, 568 - world.y * 100}; }

    // SDL copies the event into its queue, so a local is enough. It returns 1 when queued, 0 when
    // filtered and a negative value on error. A failed ASSERT leaves only this helper, not the
    // calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void finger(Uint32 type, int id, eng::Vec2 screenPx) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        // The offset keeps device ids away from the small ids the input hands out, so mixing up
        // the two shows in the tests.
        e.tfinger.fingerId = 100 + id;
        // SDL finger positions are fractions of the window, not pixels.
        e.tfinger.x = screenPx.x / 640;
        e.tfinger.y = screenPx.y / 1136;
        push(e);
    }
    // `which`: SDL_TOUCH_MOUSEID for the copies SDL makes of touches.
    void mouseMove(eng::Vec2 p, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        // SDL mouse positions are whole pixels here, so a fraction is cut off.
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        push(e);
    }
    // The event carries its own position, so a button can be pressed somewhere without a mouseMove
    // first.
    void mouseButton(bool down, eng::Vec2 p, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = button;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        push(e);
    }
    void key(bool down, SDL_Keycode k) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        push(e);
    }
    void frames(int n = 1) { fx.frames(n); }

    // Press at `from`, move in steps to `to` (one frame each), release there.
    void touchDrag(eng::Vec2 from, eng::Vec2 to, int steps, int id = 0) {
        finger(SDL_FINGERDOWN, id, from);
        frames();
        // Starts at 1 because the press already happened at from, and the last step lands on to.
        // Over 40 pixels, four steps give 10, 20, 30 and 40. The cast keeps the division from
        // truncating to 0.
        for (int i = 1; i <= steps; ++i) {
            finger(SDL_FINGERMOTION, id, eng::lerp(from, to, static_cast<float>(i) / steps));
            frames();
        }
        finger(SDL_FINGERUP, id, to);
        frames();
    }
    void tap(eng::Vec2 at, int id = 0) {
        // Press and release get a frame each, so a tap takes two frames. The click count test
        // relies on that number.
        finger(SDL_FINGERDOWN, id, at);
        frames();
        finger(SDL_FINGERUP, id, at);
        frames();
    }
};

}  // namespace pointer_test
