/*
 * Checks when routines run, wait, nest and stop. A component writes a trace from its coroutines
 * while the tests step frames, so the trace shows how far each one got and the world's routine
 * count shows whether any are left. A routine belongs to the component that started it and stops
 * when that component's object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "testkit/testkit.h"

namespace {

class Runner : public eng::Component {
public:
    std::vector<std::string> trace;

    eng::Routine frames() {
        trace.push_back("f0");
        co_await eng::nextFrame();
        trace.push_back("f1");
        co_await eng::nextFrame();
        trace.push_back("f2");
    }
    eng::Routine seconds(double s) {
        co_await eng::waitSeconds(s);
        // The frame number at the moment of waking goes into the trace, so a test can state
        // exactly how long the wait was.
        trace.push_back("game@" + std::to_string(world().time().frameCount));
    }
    eng::Routine real(double s) {
        co_await eng::waitRealSeconds(s);
        trace.push_back("real@" + std::to_string(world().time().frameCount));
    }
    eng::Routine inner() {
        trace.push_back("inner-a");
        co_await eng::nextFrame();
        trace.push_back("inner-b");
    }
    eng::Routine outer() {
        trace.push_back("outer-a");
        // The outer routine stays suspended until the inner one has finished, not just until its
        // first wait.
        co_await inner();
        trace.push_back("outer-b");
    }
    eng::Routine forever() {
        // Has no end of its own, so when its entry disappears, something else must have stopped
        // it.
        for (;;) {
            trace.push_back("tick");
            co_await eng::nextFrame();
        }
    }
};

// fx comes first because the initialisers of o and r use its world, and members are built in order
// of declaration.
struct Routines : ::testing::Test {
    testkit::WorldFixture fx;
    eng::Object& o = fx.world->createObject("O");
    Runner* r = o.add<Runner>();
};

TEST_F(Routines, NextFrameResumesAfterTheNextFramesUpdates) {
    r->startRoutine(r->frames());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"f0"}));  // runs up to its first wait at once
    fx.frames(1);
    EXPECT_EQ(r->trace.back(), "f1");
    fx.frames(1);
    EXPECT_EQ(r->trace.back(), "f2");
    // The body is finished after f2; this further frame leaves time for its entry to be removed
    // before the count is checked.
    fx.frames(1);
    EXPECT_EQ(fx.world->routineCount(), 0u);
}

TEST_F(Routines, GameTimeStopsWithTimeScaleRealTimeDoesNot) {
    // With a scale of 0 the game clock stands still while frames and real time go on.
    fx.world->time().timeScale = 0;
    r->startRoutine(r->seconds(0.5));
    r->startRoutine(r->real(0.5));
    fx.frames(40);
    // Half a second takes 30 frames here. The real wait ends in frame 30; the game wait has not
    // advanced at all in 40 frames.
    EXPECT_EQ(r->trace, (std::vector<std::string>{"real@30"}));
    fx.world->time().timeScale = 1;
    fx.frames(30);
    // Game time runs again from frame 40, and the full 30 frames are still owed: 40 + 30 = 70.
    EXPECT_EQ(r->trace.back(), "game@70");
}

TEST_F(Routines, ARoutineThatEndsAtOnceOutsideAFrameGivesNoHandle) {
    struct Quick : eng::Component {
        eng::Routine done() { co_return; }
    };
    auto* q = o.add<Quick>();
    EXPECT_EQ(q->startRoutine(q->done()),
              0u);  // its entry is swept at once; nothing reads it after
    EXPECT_EQ(fx.world->routineCount(), 0u);
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    r->startRoutine(r->outer());
    fx.frames(2);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"outer-a", "inner-a", "inner-b", "outer-b"}));
}

TEST_F(Routines, StopByHandleByNameAndByDeactivation) {
    const eng::RoutineId a = r->startRoutine(r->forever(), "a");
    r->startRoutine(r->forever(), "b");
    fx.frames(1);
    r->stopRoutine(a);
    fx.frames(1);
    EXPECT_EQ(fx.world->routineCount(), 1u);
    // Stopping by name takes effect at once; the count is checked without another frame.
    r->stopRoutine("b");
    EXPECT_EQ(fx.world->routineCount(), 0u);

    r->startRoutine(r->forever());
    o.setActive(false);
    EXPECT_EQ(fx.world->routineCount(), 0u);
    // Activating the object again must not revive what deactivation stopped, which the cleared
    // trace would show.
    o.setActive(true);
    r->trace.clear();
    fx.frames(2);
    EXPECT_TRUE(r->trace.empty());  // a stopped routine never comes back
}

TEST_F(Routines, EndsWithItsComponentAndRefusesInactiveOwners) {
    r->startRoutine(r->forever());
    fx.world->destroy(o);
    // Destruction is deferred, so the routine ends only with this frame.
    fx.frames(1);
    EXPECT_EQ(fx.world->routineCount(), 0u);

    testkit::LogCapture logs;
    eng::Object& off = fx.world->createObject("Off");
    off.setActive(false);
    Runner* idle = off.add<Runner>();
    // An inactive owner gets 0, the same value as for no handle, and a logged reason.
    EXPECT_EQ(idle->startRoutine(idle->forever()), 0u);
    EXPECT_TRUE(logs.contains("Off is inactive"));
}

}  // namespace
