// The scheduler: priorities, timers, deferred removal and handler identity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/schedule/vt_schedule.h"
#include "reused_address.h"

using namespace Vantor;

namespace {

// An owner with member-function handlers that record their calls.
struct Owner {
    // Without a log the owner still counts its calls through args. When several owners share one
    // log, it shows the order in which they ran.
    explicit Owner(std::string n, std::vector<std::string>* l = nullptr)
        : name(std::move(n)), log(l) {}
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::vector<float> args;
    // Adds one value per call, so the size of args is the call count and back() is the value
    // handed over last.
    void tick(float dlt) {
        args.push_back(dlt);
        if (log) log->push_back(name);
    }
    // Leaves args alone, so args tells only of calls to tick.
    void other(float) {
        if (log) log->push_back(name + ".other");
    }
    // Builds a new handler on each call. Tests can still use it to find, pause or remove an item,
    // because handlers are matched by function and object.
    VTLoopHandler h() { return VTLoopHandler::Bind(&Owner::tick, this); }
};

}  // namespace

TEST(Schedule, HandlersCompareAsFunctionAndObject) {
    Owner a{"a"}, b{"b"};
    EXPECT_EQ(VTLoopHandler::Bind(&Owner::tick, &a), VTLoopHandler::Bind(&Owner::tick, &a));
    EXPECT_FALSE(VTLoopHandler::Bind(&Owner::tick, &a) == VTLoopHandler::Bind(&Owner::tick, &b));
    EXPECT_FALSE(VTLoopHandler::Bind(&Owner::tick, &a) == VTLoopHandler::Bind(&Owner::other, &a));
    // The compile-time form is the same callback.
    EXPECT_EQ(VTLoopHandler::Bind<&Owner::tick>(&a), VTLoopHandler::Bind(&Owner::tick, &a));
    // Each lambda expression has its own type, even with equal text, so the callables cannot
    // identify the handler. The owner and the number do: 1 and 1 match, 1 and 2 do not.
    auto l1 = VTLoopHandler::Keyed(&a, 1, [](float) {});
    EXPECT_EQ(l1, VTLoopHandler::Keyed(&a, 1, [](float) {}));
    EXPECT_FALSE(l1 == VTLoopHandler::Keyed(&a, 2, [](float) {}));
}

TEST(Schedule, RunsEntriesThenTimersThenRenderItemsEveryFrame) {
    VTSchedule s;
    std::vector<std::string> log;
    Owner render{"render", &log}, timer{"timer", &log}, entry{"entry", &log};
    // Added in the opposite order on purpose.
    s.AddScheduleRender(render.h(), &render, false);
    // An interval of 0 makes the timer due in every frame, so it shows up in both passes.
    s.AddScheduleTimer(timer.h(), &timer, 0.0f, false);
    s.AddScheduleEntry(entry.h(), &entry, false);
    for (int frame = 0; frame < 2; ++frame) {
        log.clear();
        s.Update(0.1f);
        EXPECT_EQ(log, (std::vector<std::string>{"entry", "timer", "render"}));
    }
    EXPECT_EQ(entry.args.back(), 0.1f);
    EXPECT_EQ(timer.args.back(), 0.0f);  // timers are always given 0
    const VTBasicSchedule* r = s.Find(render.h(), &render);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->priority(), VTScheduleRender::RENDER_PRIORITY);
    EXPECT_EQ(r->type(), VTScheduleType::RENDER);
}

// Frames of `step` seconds; returns the frames (1-based) in which the timer ran.
struct TimerCase {
    const char* name;
    // A delay above 0 takes the place of the interval for the first call only.
    float interval, delay;
    // Above 0 this is the total number of calls, the delay call included. With 0 or -1 the timer
    // keeps running in the cases below.
    int repeat;
    // The steps used below (0.25, 0.375 and 0.5) are exact in binary, so their sums reach a limit
    // such as 1.0 without rounding error.
    float step;
    int frames;
    std::vector<int> calls;
};
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class ScheduleTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ScheduleTimers, RunInTheFramesWorkedOut) {
    const TimerCase& c = GetParam();
    VTSchedule s;
    Owner o{"o"};
    s.AddScheduleTimer(o.h(), &o, c.interval, c.delay, c.repeat, 1000, false);
    std::vector<int> calls;
    for (int f = 1; f <= c.frames; ++f) {
        // A frame is listed once if args grew during it, however many calls it held.
        const size_t before = o.args.size();
        s.Update(c.step);
        if (o.args.size() > before) calls.push_back(f);
    }
    EXPECT_EQ(calls, c.calls);
    for (float a : o.args) EXPECT_EQ(a, 0.0f);
    if (c.repeat > 0) {
        EXPECT_EQ(s.Count(), 0u) << "a finished counted timer removes itself";
    }
}

// In Repeat3, 3 x 0.375 = 1.125 passes 1.0 and the count restarts at 0, giving 3, 6, 9; carrying
// the overshoot would bring the third call forward to frame 8. In Delay2Repeat2 the delay ends at
// 4 x 0.5 = 2.0, and the kept 1.5 plus 0.5 is past the interval again in frame 5. In
// ForeverWithDelay the time kept from before frame 1 is 0, so two more frames are needed each
// time.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleTimers,
                         ::testing::Values(
                             // Overshoot is dropped: each call needs a whole second after the last.
                             TimerCase{"Repeat3", 1.0f, 0.0f, 3, 0.375f, 12, {3, 6, 9}},
                             // The delay call keeps the elapsed time from before its frame (1.5).
                             TimerCase{"Delay2Repeat2", 1.0f, 2.0f, 2, 0.5f, 8, {4, 5}},
                             TimerCase{
                                 "ForeverEveryHalfSecond", 0.5f, 0.0f, -1, 0.25f, 6, {2, 4, 6}},
                             TimerCase{"ForeverWithDelay", 1.0f, 0.5f, 0, 0.5f, 5, {1, 3, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Schedule, SelfRemovalStopsAtOnceAndIsGoneAfterUpdate) {
    VTSchedule s;
    struct SelfRemover {
        VTSchedule* s;
        int calls = 0;
        void tick(float) {
            ++calls;
            // Runs while the scheduler is walking its items, so the removal must not upset that
            // walk. The handler is built anew and found by equality.
            s->RemoveSchedule(VTLoopHandler::Bind(&SelfRemover::tick, this), this);
        }
    } r{&s};
    s.AddScheduleEntry(VTLoopHandler::Bind(&SelfRemover::tick, &r), &r, false);
    s.Update(0.1f);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(s.Count(), 0u);
    s.Update(0.1f);
    EXPECT_EQ(r.calls, 1);
}

TEST(Schedule, AddingTwiceKeepsOneItemAndOnlySetsPaused) {
    VTSchedule s;
    Owner o{"o"};
    s.AddScheduleEntry(o.h(), &o, 700, false);
    // The item is already there, so the new priority 100 is ignored and 700 stays. Only the paused
    // flag is taken over.
    s.AddScheduleEntry(o.h(), &o, 100, true);
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.Find(o.h(), &o)->priority(), 700);
    EXPECT_TRUE(s.Find(o.h(), &o)->pasued());
    s.Update(0.1f);
    EXPECT_TRUE(o.args.empty());
    s.ResumeShcedule(o.h(), &o);
    s.Update(0.1f);
    EXPECT_EQ(o.args.size(), 1u);
    s.PauseShcedule(o.h(), &o);
    s.Update(0.1f);
    EXPECT_EQ(o.args.size(), 1u);
}

TEST(Schedule, ReAddingATimerRestartsIt) {
    VTSchedule s;
    Owner o{"o"};
    s.AddScheduleTimer(o.h(), &o, 1.0f, 0.0f, 2, 1000, false);
    s.Update(0.75f);
    // The restart drops the 0.75 already gathered. Without it the next update would reach 1.5 and
    // call too early; with it the call comes at 0.75 + 0.25 = 1.0.
    s.AddScheduleTimer(o.h(), &o, 1.0f, 0.0f, 2, 1000, false);  // from zero again
    s.Update(0.75f);
    EXPECT_TRUE(o.args.empty());
    s.Update(0.25f);
    EXPECT_EQ(o.args.size(), 1u);
}

TEST(Schedule, RemovalRequestedOutsideTheWalkAppliesAtTheNextUpdate) {
    VTSchedule s;
    Owner a{"a"}, b{"b"};
    s.AddScheduleEntry(a.h(), &a, false);
    s.AddScheduleEntry(VTLoopHandler::Bind(&Owner::other, &a), &a, false);
    s.AddScheduleEntry(b.h(), &b, false);
    // Only marks the two items of this owner: the count stays 3 until the next update, which drops
    // them without calling them.
    s.RemoveAllSchedule(&a);
    EXPECT_EQ(s.Count(), 3u);
    s.Update(0.1f);
    EXPECT_TRUE(a.args.empty());
    EXPECT_EQ(b.args.size(), 1u);
    EXPECT_EQ(s.Count(), 1u);
    // Removing, pausing or resuming what is not there does nothing.
    s.RemoveSchedule(a.h(), &a);
    s.PauseShcedule(a.h(), &a);
    s.ResumeShcedule(a.h(), &a);
    s.Update(0.1f);
    EXPECT_EQ(b.args.size(), 2u);
}

TEST(Schedule, RemovedThenAddedAgainSurvives) {
    VTSchedule s;
    Owner o{"o"};
    s.AddScheduleEntry(o.h(), &o, false);
    s.RemoveSchedule(o.h(), &o);
    // Adding again must cancel the pending removal, or the next update would drop an item that its
    // owner wants.
    s.AddScheduleEntry(o.h(), &o, false);
    s.Update(0.1f);
    EXPECT_EQ(o.args.size(), 1u);
    EXPECT_EQ(s.Count(), 1u);
}

TEST(Schedule, ItemsAddedDuringTheWalkStartNextFrame) {
    VTSchedule s;
    std::vector<std::string> log;
    Owner late{"late", &log};
    struct Adder {
        VTSchedule* s;
        Owner* late;
        // Runs again in the second frame, where the item already exists, so late is still logged
        // only once.
        void tick(float) { s->AddScheduleEntry(late->h(), late, 10, false); }
    } adder{&s, &late};
    s.AddScheduleEntry(VTLoopHandler::Bind(&Adder::tick, &adder), &adder, false);
    s.Update(0.1f);
    EXPECT_TRUE(log.empty());
    s.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(Schedule, IdsCountUpFromOne) {
    VTSchedule s;
    Owner a{"a"}, b{"b"};
    s.AddScheduleEntry(a.h(), &a, false);
    s.AddScheduleEntry(b.h(), &b, false);
    EXPECT_EQ(s.Find(b.h(), &b)->ID(), s.Find(a.h(), &a)->ID() + 1);
    EXPECT_GE(s.Find(a.h(), &a)->ID(), 1);
}

TEST(Schedule, AnOwnerMadeAtAFreedAddressDoesNotInheritItsItems) {
    VTSchedule s;
    std::vector<std::string> log;
    frameworktest::ReusedAddress slot;
    // Every handler made here has the number 1, so two of them with owners at the same address
    // compare equal. That is the mix-up the test provokes.
    auto keyed = [&](const void* owner, const char* name) {
        return VTLoopHandler::Keyed(owner, 1, [&log, name](float) { log.push_back(name); });
    };
    // Frame N: the old owner's item is removed with its owner, before the pass.
    auto* old = slot.make<frameworktest::OldOwner>();
    s.AddScheduleEntry(keyed(old, "old"), old, false);
    s.AddScheduleTimer(keyed(old, "old timer"), old, 0.0f, false);
    s.RemoveAllSchedule(old);
    slot.end();
    // Frame N+1: a new owner at the same address adds the same key.
    auto* fresh = slot.make<frameworktest::NewOwner>();
    // Without equal addresses the rest of the test would prove nothing.
    ASSERT_EQ(static_cast<const void*>(fresh), static_cast<const void*>(old));
    s.AddScheduleEntry(keyed(fresh, "new"), fresh, false);
    s.Update(0.1f);
    s.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "new"}));
    EXPECT_EQ(s.Count(), 1u);

    // An owner destroyed without removing its items is not called again.
    log.clear();
    // Ends the owner with its item still scheduled. The next update has to drop the item instead
    // of calling it.
    slot.end();
    s.Update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.Count(), 0u);
}
