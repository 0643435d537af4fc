// The game's input module and 2D ray caster, driven by synthesised SDL
// finger events through the real input pipeline.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/pointer_fixture.h"
#include "ui/vt_world.h"
#include "ui/widgets/vt_event_trigger_listener.h"

using namespace Vantor;
using pointer_test::PointerWorld;

namespace {

// The ban is tried twice: on a whole tap, which must leave no trace in the log, and in the middle
// of a drag, which must pause and then go on without a new press.
TEST(VTInputModule, BanSwallowsTapsAndFreezesADragUntilLifted) {
    VTWorld w;
    w.record(w.box("Button", {0, 0}));
    w.vt->Ban(true);
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_TRUE(w.log.lines.empty()) << w.log.joined();

    w.vt->Ban(false);
    w.frames();
    eng::Object& slider = w.box("Slider", {0, -3});
    w.recordDrag(slider);
    const eng::Vec2 from = PointerWorld::px({0, -3});
    w.finger(SDL_FINGERDOWN, 0, from);
    w.frames();
    // Moving 40 pixels in one frame is enough to start the drag; the assertion below makes sure of
    // it, or the silence under the ban would prove nothing.
    w.finger(SDL_FINGERMOTION, 0, from + eng::Vec2{40, 0});
    w.frames();
    ASSERT_TRUE(w.log.has("Slider:drag")) << w.log.joined();
    w.log.lines.clear();
    w.vt->Ban(true);
    // The finger keeps moving while banned, to 80, 120, 160 and 200 pixels from the press, so each
    // frame has a movement that could have been reported.
    for (int i = 2; i < 6; ++i) {
        w.finger(SDL_FINGERMOTION, 0, from + eng::Vec2{40.0f * i, 0});
        w.frames();
    }
    EXPECT_TRUE(w.log.lines.empty()) << w.log.joined();
    w.vt->Ban(false);
    // The step from 200 to 300 pixels gives the module a new movement to report after the ban; the
    // finger never left the screen.
    w.finger(SDL_FINGERMOTION, 0, from + eng::Vec2{300, 0});
    w.frames();
    EXPECT_TRUE(w.log.has("Slider:drag")) << w.log.joined();
}

// A lifted finger's data is not dropped by itself: it stays as long as another finger touches, and
// both entries go one frame after the last finger lifts.
TEST(VTInputModule, LiftedFingerDataStaysUntilNoFingerTouches) {
    VTWorld w;
    w.record(w.box("Left", {-2, 0}));
    w.record(w.box("Right", {2, 0}));
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({-2, 0}));
    w.finger(SDL_FINGERDOWN, 1, PointerWorld::px({2, 0}));
    w.frames();
    w.finger(SDL_FINGERUP, 0, PointerWorld::px({-2, 0}));
    w.frames();
    ASSERT_NE(w.vt->GetCurPointerData(0), nullptr);
    // The data is not merely present: it still names the object that was under the finger.
    EXPECT_EQ(w.vt->GetCurPointerData(0)->pointerCurrentRaycast.object.get(),
              w.fx.world->find("Left"));
    // Further frames do not clear finger 0 while finger 1 is down.
    w.frames(3);
    EXPECT_NE(w.vt->GetCurPointerData(0), nullptr);
    w.finger(SDL_FINGERUP, 1, PointerWorld::px({2, 0}));
    w.frames();
    EXPECT_NE(w.vt->GetCurPointerData(1), nullptr);  // the frame it lifts
    w.frames();
    EXPECT_EQ(w.vt->GetCurPointerData(0), nullptr);
    EXPECT_EQ(w.vt->GetCurPointerData(1), nullptr);
}

TEST(VTInputModule, ClickAndDropOrder) {
    VTWorld w;
    w.record(w.box("Button", {0, 0}));
    w.tap(PointerWorld::px({0, 0}));
    // For a finger the click comes after the up, and the exit comes last, because a lifted finger
    // no longer hovers over anything.
    EXPECT_EQ(w.log.joined(), "Button:enter Button:down Button:up Button:click Button:exit");

    w.log.lines.clear();
    eng::Object& item = w.box("Item", {-2, -3});
    w.recordDrag(item);
    eng::Object& target = w.box("Target", {2, -3});
    target.add<pointer_test::DropRecorder>()->log = &w.log;
    w.touchDrag(PointerWorld::px({-2, -3}), PointerWorld::px({2, -3}), 8);
    const std::string s = w.log.joined();
    // The search string spans both entries, so the target's drop must come directly before the
    // item's endDrag with nothing logged between them.
    EXPECT_NE(s.find("Target:drop Item:endDrag"), std::string::npos) << s;
}

// A tap itself adds a frame to the gap: 14 frames make 15 from press to press, or 0.25 s, and
// count as a double tap; 20 make 21, or 0.35 s, and the count starts again at 1.
TEST(VTInputModule, DoubleTapCountsWithin0_3Seconds) {
    struct Case {
        int gapFrames;  // 1/60 s each, between the first up and the second down
        int count;
    } cases[] = {{14, 2}, {20, 1}};  // 0.25 s and 0.35 s from press to press
    for (const Case& c : cases) {
        // Each case gets a new world, so the taps of one cannot add to the click count of the
        // next.
        VTWorld w;
        auto* r = w.record(w.box("Button", {0, 0}));
        w.tap(PointerWorld::px({0, 0}));
        w.frames(c.gapFrames);
        w.tap(PointerWorld::px({0, 0}));
        EXPECT_EQ(r->lastClickCount, c.count) << c.gapFrames;
    }
}

TEST(VTInputModule, TheMouseWorksWhereThereIsOneEvenAfterAFinger) {
    struct Case {
        const char* device;
        bool touch, mouse, fingerFirst, clicks;
    } cases[] = {
        // A phone's only mouse events are SDL's copies of its touches.
        {"phone", true, false, true, false},
        {"touch-screen desktop", true, true, false, true},
        {"touch-screen desktop after a finger", true, true, true, true},
        {"desktop", false, true, false, true},
        {"desktop after a finger", false, true, true, true},
    };
    // Each case clicks the same button with the mouse, some after a finger tap, and compares the
    // result with the expected one.
    for (const Case& c : cases) {
        VTWorld w;
        w.input->setTouchSupported(c.touch);
        w.input->mousePresent = c.mouse;
        auto* r = w.record(w.box("Button", {0, 0}));
        if (c.fingerFirst) w.tap(PointerWorld::px({0, 0}));
        w.frames();
        // The finger's tap has logged a click of its own; without this the phone case would find
        // that one and fail.
        w.log.lines.clear();
        // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID; a real mouse is
        // given id 0 here.
        const Uint32 which = c.mouse ? 0 : SDL_TOUCH_MOUSEID;
        w.mouseMove(PointerWorld::px({0, 0}), which);
        w.frames();
        w.mouseButton(true, PointerWorld::px({0, 0}), SDL_BUTTON_LEFT, which);
        w.frames();
        w.mouseButton(false, PointerWorld::px({0, 0}), SDL_BUTTON_LEFT, which);
        w.frames();
        EXPECT_EQ(w.log.has("Button:click"), c.clicks) << c.device << ": " << w.log.joined();
        // Focus must follow the same rule as the click. In the phone case the button was tapped by
        // the finger before, yet it must not be the focused object after the copied mouse events.
        EXPECT_EQ(w.vt->GetCurrentFocusedObject() == &r->object(), c.clicks) << c.device;
    }
}

// The frame after a finger lifts clears that finger's data; a mouse press made
// in that very frame, and the drag it starts, must not be lost.
TEST(VTInputModule, AMousePressRightAfterAFingerLiftsIsHeard) {
    struct Case {
        const char* what;
        bool touch;
        int gapFrames;  // between the finger's lifting frame and the mouse press
        bool drag;
    } cases[] = {
        {"touch-screen desktop, click at once", true, 0, false},
        {"touch-screen desktop, drag at once", true, 0, true},
        {"desktop, click at once", false, 0, false},
        {"desktop, drag at once", false, 0, true},
        {"touch-screen desktop, drag a frame later", true, 1, true},
    };
    for (const Case& c : cases) {
        VTWorld w;
        w.input->setTouchSupported(c.touch);
        w.input->mousePresent = true;
        w.record(w.box("Button", {0, 0}));
        eng::Object& item = w.box("Item", {0, -3});
        w.recordDrag(item);
        // The press lands on the item for a drag and on the button for a click.
        const eng::Vec2 at = PointerWorld::px({0, c.drag ? -3.0f : 0.0f});
        // The finger taps away from the centres of both boxes; it is here only to leave finger
        // data behind.
        w.tap(PointerWorld::px({2, 2}));
        w.frames(c.gapFrames);
        // Checks the starting point of each case: with no gap the lifted finger's data is still
        // there when the mouse is pressed, and one frame later it is gone.
        ASSERT_EQ(w.vt->GetCurPointerData(0) != nullptr, c.gapFrames == 0) << c.what;
        w.log.lines.clear();
        w.mouseMove(at);
        // Move and press are queued for the same frame, the one that also clears the finger's
        // data.
        w.mouseButton(true, at);
        w.frames();
        if (c.drag) {
            // The mouse goes 40, 80, 120 and 160 pixels to the right, one step a frame, so
            // beginDrag and drag both have movements to come from.
            for (int i = 1; i <= 4; ++i) {
                w.mouseMove(at + eng::Vec2{40.0f * i, 0});
                w.frames();
            }
        }
        w.mouseButton(false, w.input->mousePosition());
        w.frames();
        const std::string s = w.log.joined();
        if (c.drag) {
            EXPECT_TRUE(w.log.has("Item:beginDrag")) << c.what << ": " << s;
            EXPECT_TRUE(w.log.has("Item:drag")) << c.what << ": " << s;
            EXPECT_TRUE(w.log.has("Item:endDrag")) << c.what << ": " << s;
        } else {
            EXPECT_TRUE(w.log.has("Button:click")) << c.what << ": " << s;
        }
    }
}

// Runs once with a finger and once with the mouse. The button is pressed before the ban and let go
// during it, so the module has to remember the release it owes.
TEST(VTInputModule, APressHeldThroughABanGetsItsReleaseWithoutAClick) {
    for (bool mouse : {false, true}) {
        VTWorld w;
        w.record(w.box("Button", {0, 0}));
        const eng::Vec2 at = PointerWorld::px({0, 0});
        if (mouse)
            w.mouseButton(true, at);
        else
            w.finger(SDL_FINGERDOWN, 0, at);
        w.frames();
        ASSERT_TRUE(w.log.has("Button:down")) << w.log.joined();
        w.vt->Ban(true);
        if (mouse)
            w.mouseButton(false, at);
        else
            w.finger(SDL_FINGERUP, 0, at);
        w.frames(3);
        // While the ban lasts the release is held back, however many frames pass.
        EXPECT_FALSE(w.log.has("Button:up")) << w.log.joined();
        w.vt->Ban(false);
        w.frames(2);
        // Once the ban is lifted the button hears its up, so it does not stay pressed, but a
        // release made under the ban must not count as a click.
        EXPECT_TRUE(w.log.has("Button:up")) << (mouse ? "mouse: " : "finger: ") << w.log.joined();
        EXPECT_FALSE(w.log.has("Button:click")) << w.log.joined();
    }
}

// Two ways to switch off an object are compared: an invalid raycast lets the tap through to what
// lies behind, while a closed mask still takes the tap and only keeps the listener quiet.
TEST(VT2DRaycaster, FiltersHideObjectsAndMasksSilenceThem) {
    VTWorld w;
    eng::Object& back = w.box("Back", {0, 0}, {2, 2});
    w.record(back);
    eng::Object& front = w.box("Front", {0, 0}, {1, 1});
    front.transform().setPosition({0, 0, -1});  // nearer the camera
    w.record(front);
    auto* listener = VTEventTriggerListener::Get(front);
    int clicks = 0;
    // This counter sees only the listener's own event; the log is filled by the recorder on the
    // same object. The two together tell "not hit" from "hit but silent".
    listener->OnClick.AddListener([&](eng::Object*, eng::PointerEventData&) { ++clicks; });

    listener->RaycasetValid = false;
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_TRUE(w.log.has("Back:click")) << w.log.joined();
    EXPECT_FALSE(w.log.has("Front:down")) << w.log.joined();
    EXPECT_EQ(clicks, 0);

    listener->RaycasetValid = true;
    listener->SetGameMask(false);
    w.log.lines.clear();
    // Thirty frames are 0.5 s, longer than the 0.3 s double-tap time, so the next tap stands
    // alone.
    w.frames(30);
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_TRUE(w.log.has("Front:click")) << w.log.joined();  // still hit
    EXPECT_EQ(clicks, 0);                                     // but silent

    listener->SetGameMask(true);
    w.frames(30);
    w.tap(PointerWorld::px({0, 0}));
    // Of the three taps only this one met a valid raycast and an open mask, so the total is 1.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
