/*
 * Pushes synthetic SDL finger, mouse, wheel and key events through a PointerWorld and checks the
 * state that eng::Input reports when polled. Pushed events wait in SDL's queue until frames()
 * runs, so how a test splits its events over frames decides which phase or edge it sees. Each test
 * builds its own PointerWorld, so no touch or button state carries over.
 */
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/input/pointer_fixture.h"

namespace {

using eng::TouchPhase;
using pointer_test::PointerWorld;

TEST(InputState, FingersBecomeTouchesWithPhases) {
    PointerWorld w;
    // The fixture sends 64/640 = 0.1 and 113.6/1136 = 0.1, and the input must scale these back to
    // pixels.
    w.finger(SDL_FINGERDOWN, 0, {64, 113.6f});
    w.frames();
    ASSERT_EQ(w.input->touchCount(), 1);
    const eng::Touch* t = w.input->touch(0);
    EXPECT_EQ(t->fingerId, 0);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_NEAR(t->position.x, 64, 0.01);
    EXPECT_NEAR(t->position.y, 113.6, 0.01);
    w.frames();
    EXPECT_EQ(w.input->touch(0)->phase, TouchPhase::Stationary);
    w.finger(SDL_FINGERMOTION, 0, {74, 113.6f});
    w.frames();
    EXPECT_EQ(w.input->touch(0)->phase, TouchPhase::Moved);
    EXPECT_NEAR(w.input->touch(0)->deltaPosition.x, 10, 0.01);
    w.finger(SDL_FINGERUP, 0, {74, 113.6f});
    w.frames();
    // An ended touch stays listed for one frame so that pollers can see Ended. The next frame
    // drops it.
    ASSERT_EQ(w.input->touchCount(), 1);
    EXPECT_EQ(w.input->touch(0)->phase, TouchPhase::Ended);
    w.frames();
    EXPECT_EQ(w.input->touchCount(), 0);
}

TEST(InputState, TouchSupportIsAskedOfThePlatformNotGuessedFromAFinger) {
    PointerWorld w;
    const bool platform = eng::platform::touchSupported();
    EXPECT_EQ(w.input->touchSupported(), platform);
    w.tap({64, 113.6f});
    EXPECT_EQ(w.input->touchSupported(), platform);  // a finger event decides nothing
    // The override is the opposite of the platform's answer, so this check works on machines with
    // and without touch.
    w.input->setTouchSupported(!platform);
    EXPECT_EQ(w.input->touchSupported(), !platform);
}

TEST(InputState, ThePrimaryPointerIsTheFirstFingerElseTheMouse) {
    PointerWorld w;
    EXPECT_EQ(w.input->primaryPointer(), nullptr);
    struct Step {
        const char* what;
        int finger;  // -2: no primary pointer
        TouchPhase phase;
        float x;
    };
    // The rows share one world and run in order, each starting from the state the previous one
    // left. Rows without a matching branch below push no event, which is how the Stationary phases
    // come about.
    const Step steps[] = {
        {"mouse down", eng::kMouseLeftId, TouchPhase::Began, 10},
        {"mouse held", eng::kMouseLeftId, TouchPhase::Stationary, 10},
        {"mouse moved", eng::kMouseLeftId, TouchPhase::Moved, 40},
        {"finger down over the held mouse", 0, TouchPhase::Began, 200},
        {"finger lifted", 0, TouchPhase::Ended, 200},
        {"mouse again", eng::kMouseLeftId, TouchPhase::Stationary, 40},
        {"mouse up", eng::kMouseLeftId, TouchPhase::Ended, 50},
        {"nothing", -2, TouchPhase::Ended, 0},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        // Events are chosen by the row's text, so a renamed row must be renamed here too or its
        // event is not sent.
        if (what == "mouse down") w.mouseButton(true, {10, 10});
        if (what == "mouse moved") w.mouseMove({40, 10});
        if (what == "finger down over the held mouse") w.finger(SDL_FINGERDOWN, 0, {200, 10});
        if (what == "finger lifted") w.finger(SDL_FINGERUP, 0, {200, 10});
        if (what == "mouse up") w.mouseButton(false, {50, 10});
        w.frames();
        const eng::Touch* p = w.input->primaryPointer();
        // The last row expects null, so it must leave before the checks that dereference p.
        if (s.finger == -2) {
            EXPECT_EQ(p, nullptr) << what;
            continue;
        }
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(p->fingerId, s.finger) << what;
        EXPECT_EQ(p->phase, s.phase) << what;
        EXPECT_NEAR(p->position.x, s.x, 0.5) << what;
    }
}

TEST(InputState, FingerIdsAreSmallAndReused) {
    PointerWorld w;
    w.finger(SDL_FINGERDOWN, 7, {10, 10});
    w.finger(SDL_FINGERDOWN, 3, {20, 20});
    w.frames();
    EXPECT_EQ(w.input->touch(0)->fingerId, 0);
    EXPECT_EQ(w.input->touch(1)->fingerId, 1);
    w.finger(SDL_FINGERUP, 7, {10, 10});
    // The first frame reports the end of touch 0 and the second drops it, so finger 9 can take id
    // 0 while finger 3 still holds id 1.
    w.frames(2);
    w.finger(SDL_FINGERDOWN, 9, {30, 30});
    w.frames();
    ASSERT_NE(w.input->touchById(0), nullptr);
    EXPECT_NEAR(w.input->touchById(0)->position.x, 30, 0.01);
}

TEST(InputState, ATouchThatEndsAndStartsAgainInOneFrameKeepsItsEnd) {
    PointerWorld w;
    w.finger(SDL_FINGERDOWN, 0, {10, 10});
    w.frames();
    w.finger(SDL_FINGERUP, 0, {10, 10});
    // Id 0 still carries Ended in this frame, so the new press has to take id 1 even though it
    // comes from the same device finger.
    w.finger(SDL_FINGERDOWN, 0, {50, 50});
    w.frames();
    ASSERT_EQ(w.input->touchCount(), 2);
    EXPECT_EQ(w.input->touchById(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(w.input->touchById(1)->phase, TouchPhase::Began);
}

TEST(InputState, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    PointerWorld w;
    w.input->multiTouchEnabled = false;
    w.finger(SDL_FINGERDOWN, 0, {10, 10});
    w.finger(SDL_FINGERDOWN, 1, {20, 20});
    w.frames();
    EXPECT_EQ(w.input->touchCount(), 1);
    w.finger(SDL_FINGERUP, 1, {20, 20});  // the ignored finger lifting changes nothing
    w.frames();
    ASSERT_EQ(w.input->touchCount(), 1);
    EXPECT_EQ(w.input->touch(0)->phase, TouchPhase::Stationary);
}

TEST(InputState, MouseButtonsScrollAndBackKeyLastOneFrame) {
    PointerWorld w;
    w.mouseButton(true, {100, 200}, SDL_BUTTON_RIGHT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    w.push(wheel);
    w.key(true, SDLK_ESCAPE);
    w.frames();
    EXPECT_TRUE(w.input->mouseButtonDown(1));
    EXPECT_TRUE(w.input->mouseButton(1));
    EXPECT_EQ(w.input->mousePosition(), (eng::Vec2{100, 200}));
    EXPECT_EQ(w.input->mouseScrollDelta().y, 2);
    EXPECT_TRUE(w.input->backPressed());
    // No new events arrive here: the down edge, scroll and back key clear by themselves, while the
    // held state lasts until the release.
    w.frames();
    EXPECT_FALSE(w.input->mouseButtonDown(1));
    EXPECT_TRUE(w.input->mouseButton(1));
    EXPECT_EQ(w.input->mouseScrollDelta().y, 0);
    EXPECT_FALSE(w.input->backPressed());
    w.mouseButton(false, {100, 200}, SDL_BUTTON_RIGHT);
    w.frames();
    EXPECT_TRUE(w.input->mouseButtonUp(1));
    EXPECT_FALSE(w.input->mouseButton(1));
}

TEST(InputState, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    PointerWorld w;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id. Counting them would report
    // one finger as both a touch and a left click.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    w.push(e);
    w.frames();
    EXPECT_FALSE(w.input->mouseButtonDown(0));
}

}  // namespace
