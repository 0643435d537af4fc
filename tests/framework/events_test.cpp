// The event bus, its argument boxes, the singleton bases and VTExecuteMgr.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/events/vt_event_manager.h"
#include "framework/events/vt_execute_mgr.h"
#include "framework/events/vt_singleton.h"
#include "framework/schedule/vt_schedule.h"
#include "reused_address.h"
#include "testkit/testkit.h"

using namespace Vantor;

namespace {

// A bus and a set of named listeners that record the order they ran in.
struct BusFixture : ::testing::Test {
    // A bus of its own for each test, not the shared one from SP(), so no registrations leak
    // between tests.
    VTEventManager bus;
    std::vector<std::string> ran;
    // Stable addresses to serve as targets.
    int A = 0, B = 0, C = 0, D = 0, X = 0;

    // The name is captured by value because the handler is stored in the bus and outlives this
    // call.
    VTEventHandler recorder(std::string name) {
        return [this, name](const std::string&, const VTEventArgs&) { ran.push_back(name); };
    }
    // Clears the record first, so the result holds only the names from this one firing. A handler
    // called without fire() adds to the old record.
    std::vector<std::string> fire(const std::string& tag, const VTEventArgs& args = {}) {
        ran.clear();
        bus.ExecuteEvent(tag, args);
        return ran;
    }
    // Lists the targets in storage order, oldest first, which is the reverse of the firing order.
    // An unknown tag gives an empty result, and so does a tag whose list is empty.
    std::vector<const void*> targetsOf(const std::string& tag) {
        std::vector<const void*> out;
        if (auto* list = bus.TagList(tag))
            for (auto& e : *list) out.push_back(e->target.address());
        return out;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(BusFixture, NewestRegistrationRunsFirst) {
    bus.AddEvent("T", recorder("A"), &A);
    bus.AddEvent("T", recorder("B"), &B);
    bus.AddEvent("T", recorder("C"), &C);
    // The list is walked from its end to its start.
    EXPECT_EQ(fire("T"), (Names{"C", "B", "A"}));
    EXPECT_TRUE(fire("Nobody").empty());  // an unknown tag is a no-op
}

TEST_F(BusFixture, RemovalDuringFiringSkipsAndLaterSwapsIntoPlace) {
    bus.AddEvent("T", recorder("A"), &A);
    bus.AddEvent("T", recorder("B"), &B);
    // C runs before B because it was registered later, so B is marked while the walk has yet to
    // reach it.
    bus.AddEvent(
        "T",
        [this](const std::string&, const VTEventArgs&) {
            ran.push_back("C");
            bus.RemoveEvent("T", &B);
        },
        &C);
    bus.AddEvent("T", recorder("D"), &D);
    // B is skipped at once, but its entry stays in the list until Update.
    EXPECT_EQ(fire("T"), (Names{"D", "C", "A"}));
    bus.Update();
    // D took B's slot.
    EXPECT_EQ(targetsOf("T"), (std::vector<const void*>{&A, &D, &C}));
    // Removal fills the gap with the last entry, turning A, B, C, D into A, D, C. The firing order
    // of the remaining handlers therefore changes. C asks again for B's removal, which no longer
    // has an effect.
    EXPECT_EQ(fire("T"), (Names{"C", "D", "A"}));
    EXPECT_EQ(bus.TargetList(&B), nullptr);
}

// A new entry goes to the end of the list, behind the point where the backward walk already is. In
// the second firing D runs first, and A's repeated registration of D is ignored.
TEST_F(BusFixture, RegistrationDuringFiringWaitsForTheNextOne) {
    bus.AddEvent(
        "T",
        [this](const std::string&, const VTEventArgs&) {
            ran.push_back("A");
            bus.AddEvent("T", recorder("D"), &D);
        },
        &A);
    EXPECT_EQ(fire("T"), (Names{"A"}));
    EXPECT_EQ(fire("T"), (Names{"D", "A"}));
}

// An entry is identified by its tag and target, not by its handler, so h2 is dropped.
TEST_F(BusFixture, SecondAddKeepsTheFirstHandler) {
    bus.AddEvent("T", recorder("h1"), &X);
    bus.AddEvent("T", recorder("h2"), &X);
    EXPECT_EQ(fire("T"), (Names{"h1"}));
    // Removed then re-added in the same frame: it survives with its old handler.
    bus.RemoveEvent("T", &X);
    // A marked entry is already silent before Update takes it out.
    EXPECT_TRUE(fire("T").empty());
    // Registering the same pair again lifts the removal mark and discards h3. Update then finds
    // nothing to remove, and h1 answers.
    bus.AddEvent("T", recorder("h3"), &X);
    bus.Update();
    EXPECT_EQ(fire("T"), (Names{"h1"}));
    EXPECT_EQ(bus.PendingRemovals(), 0u);
}

TEST_F(BusFixture, RemoveAllTwiceQueuesEachOnce) {
    bus.AddEvent("T", recorder("X1"), &X);
    bus.AddEvent("U", recorder("X2"), &X);
    bus.AddEvent("T", recorder("A"), &A);
    bus.RemoveAllEvent(&X);
    bus.RemoveAllEvent(&X);
    // X is registered under two tags, which makes two removals. The second call finds both marked
    // and must not queue them again, or Update would handle an entry twice.
    EXPECT_EQ(bus.PendingRemovals(), 2u);
    bus.RemoveEvent("T", &X);  // already marked: nothing more
    EXPECT_EQ(bus.PendingRemovals(), 2u);
    bus.Update();
    EXPECT_EQ(fire("T"), (Names{"A"}));
    EXPECT_TRUE(fire("U").empty());
    EXPECT_EQ(bus.TargetList(&X), nullptr);
    // The tag list stays, empty.
    ASSERT_NE(bus.TagList("U"), nullptr);
    // The list object is kept for later registrations, whereas the target's own list is gone once
    // its last entry is removed.
    EXPECT_TRUE(bus.TagList("U")->empty());
    // Removing what does not exist is silent.
    bus.RemoveEvent("T", &D);
    bus.RemoveAllEvent(&D);
    EXPECT_EQ(bus.PendingRemovals(), 0u);
}

TEST_F(BusFixture, HandlersSeeTheirTagAndArguments) {
    std::string seenTag;
    // A start value no event here produces, so the 0 below shows that the handler really ran.
    size_t seenLength = 99;
    bus.AddEvent(
        "E_ChangeScene",
        [&](const std::string& tag, const VTEventArgs& args) {
            seenTag = tag;
            seenLength = args.Length();
        },
        &A);
    bus.ExecuteEvent("E_ChangeScene");
    EXPECT_EQ(seenTag, "E_ChangeScene");
    EXPECT_EQ(seenLength, 0u);
    bus.ExecuteEvent("E_ChangeScene", {12, 3});
    EXPECT_EQ(seenLength, 2u);
}

// The inner event is fired in the middle of the outer walk. Each walk needs its own position; a
// shared one would be disturbed by the nested call.
TEST_F(BusFixture, RecursiveFiringWalksEachListOnItsOwn) {
    bus.AddEvent(
        "Outer",
        [this](const std::string&, const VTEventArgs&) {
            ran.push_back("outer");
            bus.ExecuteEvent("Inner");
        },
        &A);
    bus.AddEvent("Inner", recorder("inner"), &B);
    EXPECT_EQ(fire("Outer"), (Names{"outer", "inner"}));
}

// B runs first and marks A, then calls Update while the walk still has A ahead of it. The pass has
// to be put off, so that the walk can meet A's entry, see the mark and skip it. The later Update,
// outside any firing, removes it.
TEST_F(BusFixture, UpdateFromInsideAHandlerWaits) {
    bus.AddEvent("T", recorder("A"), &A);
    bus.AddEvent(
        "T",
        [this](const std::string&, const VTEventArgs&) {
            bus.RemoveEvent("T", &A);
            bus.Update();  // must not free entries the walk still needs
            ran.push_back("B");
        },
        &B);
    EXPECT_EQ(fire("T"), (Names{"B"}));
    bus.Update();
    EXPECT_EQ(targetsOf("T"), (std::vector<const void*>{&B}));
}

TEST_F(BusFixture, AnOwnerMadeAtAFreedAddressDoesNotInheritItsRegistrations) {
    // Builds two owners of different types one after the other in the same memory.
    frameworktest::ReusedAddress slot;
    // Frame N: the old owner registers, asks for its removal and is destroyed.
    auto* old = slot.make<frameworktest::OldOwner>();
    bus.AddEvent("E_Open", recorder("old"), old);
    bus.AddEvent("E_Shut", recorder("old shut"), old);
    bus.RemoveAllEvent(old);
    slot.end();
    // Frame N+1, before the removal pass: a new owner at the same address.
    auto* fresh = slot.make<frameworktest::NewOwner>();
    // The rest of the test depends on equal addresses. The types differ, so the pointers are
    // compared as void pointers.
    ASSERT_EQ(static_cast<const void*>(fresh), static_cast<const void*>(old));
    // Tag and address match the entry already marked. If the address alone decided, this would
    // revive "old" as in the re-add case; instead it has to become a new registration.
    bus.AddEvent("E_Open", recorder("new"), fresh);
    EXPECT_EQ(fire("E_Open"), (Names{"new"}));
    bus.Update();
    EXPECT_EQ(fire("E_Open"), (Names{"new"}));
    // The old owner's other registration is gone as well, although nobody registered for E_Shut
    // again.
    EXPECT_TRUE(fire("E_Shut").empty());
    EXPECT_EQ(bus.PendingRemovals(), 0u);
    // The same live owner still revives its own marked registration.
    bus.RemoveEvent("E_Open", fresh);
    // Here the owner is the same live object, so the mark is lifted, the first handler stays and
    // "new again" is dropped.
    bus.AddEvent("E_Open", recorder("new again"), fresh);
    bus.Update();
    EXPECT_EQ(fire("E_Open"), (Names{"new"}));
}

TEST_F(BusFixture, ADestroyedOwnerThatNeverRemovedItselfIsNotCalled) {
    frameworktest::ReusedAddress slot;
    auto* old = slot.make<frameworktest::OldOwner>();
    bus.AddEvent("T", recorder("old"), old);
    bus.AddEvent("T", recorder("A"), &A);
    slot.end();  // no RemoveAllEvent
    // The bus notices by itself that the owner has ended and leaves out its handler, even though
    // no removal was requested.
    EXPECT_EQ(fire("T"), (Names{"A"}));
    bus.Update();  // its entry is dropped
    EXPECT_EQ(targetsOf("T"), (std::vector<const void*>{&A}));
}

// ---- argument boxes -------------------------------------------------------------

TEST(EventArgs, CheckedReadsReportTheTagAndPosition) {
    testkit::WorldFixture world;
    eng::Object& door = world.world->createObject("Door");
    auto record = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    bool called = false;
    // Eight boxes of different types, read back below by position 0 to 7. Each read has to ask for
    // the type that was stored.
    const VTEventArgs args{7,     true, 0.5f, 2.5, "key", &door, VTCallback([&] { called = true; }),
                           record};
    EXPECT_EQ(args.GetInt(0), 7);
    EXPECT_TRUE(args.GetBool(1));
    EXPECT_FLOAT_EQ(args.GetFloat(2), 0.5f);
    EXPECT_DOUBLE_EQ(args.Get<double>(3), 2.5);
    EXPECT_EQ(args.GetString(4), "key");
    EXPECT_EQ(args.GetObject(5), &door);
    args.Get<VTCallback>(6)();
    EXPECT_TRUE(called);
    EXPECT_EQ(args.Get<std::shared_ptr<std::vector<int>>>(7)->size(), 2u);

    VTEventManager bus;
    int target = 0;
    testkit::LogCapture log;
    // Both start values differ from the fallbacks, so the checks prove that the handler assigned
    // them.
    int wrong = -1;
    std::string missing = "x";
    bus.AddEvent(
        "E_UseItem",
        [&](const std::string&, const VTEventArgs& a) {
            // Position 0 holds a string, so the given fallback of -5 comes back. Position 3 lies
            // past the single argument, and GetString without a fallback gives an empty string.
            wrong = a.GetInt(0, -5);
            missing = a.GetString(3);
        },
        &target);
    bus.ExecuteEvent("E_UseItem", {"not a number"});
    EXPECT_EQ(wrong, -5);
    EXPECT_EQ(missing, "");
    // The message can name the event although the handler passed no tag to GetInt.
    EXPECT_TRUE(log.contains("event 'E_UseItem': argument 0 is string, not int"));
    EXPECT_TRUE(log.contains("event 'E_UseItem': argument 3 is missing (wanted string)"));
}

TEST(EventArgs, ObjectHandlesReadNullOnceDestroyed) {
    testkit::WorldFixture world;
    eng::Object& door = world.world->createObject("Door");
    // The box keeps a handle to the object, so it can tell later that the object was destroyed.
    const VTEventArgs args{&door};
    world.world->destroyNow(door);
    EXPECT_EQ(args.GetObject(0), nullptr);
    int v = 3;
    // The box holds an object, not an int. TryGet reports that through its result and leaves v
    // untouched.
    EXPECT_FALSE(args.TryGet<int>(0, v));
    EXPECT_EQ(v, 3);
}

// ---- singletons -------------------------------------------------------------------

namespace {
struct Service : VTSingleton<Service> {
    // The initializer runs once per constructed object, so count is the number of instances made.
    int made = ++count;
    static inline int count = 0;
};
struct PlainThing : Singleton<PlainThing> {
    PlainThing() { ++count; }
    // Atomic, because several threads may reach the first use at the same moment.
    static inline std::atomic<int> count{0};
};
struct SceneManagerProbe : ComponentSingleton<SceneManagerProbe> {};
}  // namespace

TEST(Singletons, AreMadeOnceEvenUnderConcurrentFirstUse) {
    std::vector<std::thread> threads;
    std::vector<PlainThing*> seen(8);
    std::vector<Service*> services(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Each thread writes only its own slot of a vector sized beforehand, so no lock is
            // needed; the slots are read after the joins.
            seen[i] = &PlainThing::Instance();
            services[i] = &Service::SP();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(PlainThing::count.load(), 1);
    EXPECT_EQ(Service::count, 1);
    // One construction and one shared address together show that every thread got the same
    // finished object.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(services[i], services[0]);
    }
}

TEST(Singletons, ComponentSingletonIsTheLastMadeAndReadsNullWhenGone) {
    testkit::WorldFixture world;
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    auto* first = world.world->createObject("A").add<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), first);
    // A second component takes over as the instance without an error; the first stays in the
    // world.
    auto* second = world.world->createObject("B").add<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), second);
    world.world->destroyNow(second->object());
    // The first component still exists, but the singleton does not fall back to it.
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);  // not a dangling pointer
}

// ---- deferred execution ---------------------------------------------------------

TEST(ExecuteMgr, RequestsCoalesceAndRunInTheNextPass) {
    VTSchedule schedule;
    VTExecuteMgr mgr;
    // Three slots, tags 0 to 2. Init also puts the manager's update on the given schedule, which
    // is how requests get run.
    mgr.Init(3, &schedule);
    // Binding the same method and object again gives a handler equal to the registered one, so
    // Find can locate the entry.
    ASSERT_NE(schedule.Find(VTLoopHandler::Bind(&VTExecuteMgr::update, &mgr), &mgr), nullptr);
    EXPECT_EQ(schedule.Find(VTLoopHandler::Bind(&VTExecuteMgr::update, &mgr), &mgr)->priority(),
              500);
    int runs = 0;
    mgr.RegisterHandler(0, [&] { ++runs; });
    // A request only sets a mark, so three of them before a pass lead to a single run.
    for (int i = 0; i < 3; ++i) mgr.ExecuteHandler(0);
    EXPECT_EQ(runs, 0);
    schedule.Update(1 / 60.f);
    EXPECT_EQ(runs, 1);
    // The mark was cleared by the run, so a further pass does nothing.
    schedule.Update(1 / 60.f);
    EXPECT_EQ(runs, 1);

    // Cancelled, immediate, and requests for an empty slot.
    mgr.ExecuteHandler(0);
    mgr.CancelHandler(0);
    schedule.Update(1 / 60.f);
    EXPECT_EQ(runs, 1);
    mgr.ExecuteHandler(0);
    // Runs the handler at once and also clears the waiting mark; otherwise the next pass would run
    // it a second time.
    mgr.ExecuteImmediateHandler(0);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(mgr.IsPending(0));
    mgr.ExecuteHandler(1);  // no handler: nothing is marked
    EXPECT_FALSE(mgr.IsPending(1));
    mgr.RemoveHandler(0);
    // The slot is empty now, so even an immediate request does nothing and runs stays at 2.
    mgr.ExecuteImmediateHandler(0);
    EXPECT_EQ(runs, 2);
}

TEST(ExecuteMgr, MarksMadeDuringThePassRunByTagOrder) {
    VTSchedule schedule;
    VTExecuteMgr mgr;
    mgr.Init(3, &schedule);
    std::vector<int> order;
    mgr.RegisterHandler(0, [&] { order.push_back(0); });
    // A pass goes through the tags in rising order. While tag 1 runs, slot 0 has been passed and
    // slot 2 is still ahead, so the first Update gives 1, 2 and the second adds 0.
    mgr.RegisterHandler(1, [&] {
        order.push_back(1);
        mgr.ExecuteHandler(0);  // lower: next frame
        mgr.ExecuteHandler(2);  // higher: this pass
    });
    mgr.RegisterHandler(2, [&] { order.push_back(2); });
    mgr.ExecuteHandler(1);
    schedule.Update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    schedule.Update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));

    testkit::LogCapture log;
    // Init made slots 0 to 2 only; a tag beyond them is logged and ignored.
    mgr.ExecuteHandler(7);
    EXPECT_TRUE(log.contains("tag 7 is outside 0..2"));
}
