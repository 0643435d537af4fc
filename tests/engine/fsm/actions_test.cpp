// The standard actions.
#include "engine/core/drawable_traits.h"
#include "engine/fsm/fsm_click.h"
#include "engine/fsm/fsm_methods.h"
#include "engine/fsm/fsm_report.h"
#include "fsm_fixture.h"

namespace {

using fsmtest::FsmTest;

// Something drawn, as far as a fade is concerned.
class Tinted : public eng::Component, public eng::Tintable {
public:
    // Alpha starts at 1 so a fade to 0 has a distance to cover, and the other channels are nonzero
    // so a change to them would show.
    eng::Color colour{1, 0.5f, 0.25f, 1};
    eng::Color tint() const override { return colour; }
    void setTint(const eng::Color& c) override { colour = c; }
};

// Answers a message and a registered method with an int.
class Counter : public eng::Component {
public:
    // The two fields fill differently: received keeps the last value, while calls adds up the
    // arguments of "Bump", so one call with 3 leaves 3, not 1.
    int received = 0, calls = 0;
    bool receiveMessage(std::string_view name, const std::any& arg) override {
        if (name != "UpdateItem") return false;
        // An argument that is not an int leaves received alone, yet the message still counts as
        // answered.
        if (auto* i = std::any_cast<int>(&arg)) received = *i;
        return true;
    }
};

TEST_F(FsmTest, WaitAndSendEventDelaysCountGameTime) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Wait", "seconds": 0.5, "event": "waited"}], "transitions": {"waited": "B"}},
        "B": {"actions": [{"type": "SendEvent", "event": "later", "delay": 0.25}], "transitions": {"later": "C"}},
        "C": {}}})");
    fx.frames(30);  // 0.5 s: the wait ends on the 30th update
    EXPECT_EQ(f->activeStateName(), "B");
    // B was entered on the 30th frame and 0.25 s is 15 frames at 60 a second, so 14 more must
    // still show B and the next one fires the event.
    fx.frames(14);
    EXPECT_EQ(f->activeStateName(), "B");
    fx.frames(1);
    EXPECT_EQ(f->activeStateName(), "C");
}

TEST_F(FsmTest, LeavingAStateCancelsItsDelayedEvent) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "SendEvent", "event": "late", "delay": 0.1}], "transitions": {"leave": "B", "late": "Late"}},
        "B": {"transitions": {"late": "Late"}}, "Late": {}}})");
    fx.frames(1);
    // The delay of 0.1 s is 6 frames and only one has run, so the event is still pending when A is
    // left. B also has a transition for "late", so an event that survived the exit would show up
    // as the state Late within the 20 frames.
    f->sendEvent("leave");
    fx.frames(20);
    EXPECT_EQ(f->activeStateName(), "B");
}

TEST_F(FsmTest, NextFrameEventWaitsForTheNextFrame) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "NextFrameEvent", "event": "n"}], "transitions": {"n": "B"}}, "B": {}}})");
    // A is entered in this first frame. An event sent at once would already have led to B here.
    fx.frames(1);
    EXPECT_EQ(f->activeStateName(), "A");
    fx.frames(1);
    EXPECT_EQ(f->activeStateName(), "B");
}

TEST_F(FsmTest, SendEventReachesANamedMachineOnAnotherObject) {
    eng::Object& room = w.createObject("Room");
    eng::Object& lever = w.createObject("Lever", &room);
    eng::Object& door = w.createObject("Door", &room);
    machine(
        door,
        R"({"start": "Shut", "states": {"Shut": {"transitions": {"open": "Open"}}, "Open": {}}})",
        "DoorFsm");
    // The target path is read from the lever's own object: up to Room, then down to Door. The
    // "fsm" key picks the machine there by name.
    machine(lever, R"({"start": "A", "states": {"A": {"actions": [
        {"type": "SendEvent", "event": "open", "target": {"object": "../Door", "fsm": "DoorFsm"}}]}}})");
    fx.frames(1);
    EXPECT_TRUE(eng::fsmInState(door, "DoorFsm", "Open"));
}

TEST_F(FsmTest, SetActiveAndTransformActions) {
    eng::Object& o = w.createObject("O");
    eng::Object& panel = w.createObject("Panel", &o);
    // The panel starts inactive so that both halves of the SetActive action show: it turns on when
    // A is entered and must return to off, its earlier value, on exit. It also means that the path
    // "Panel" has to find an inactive child.
    panel.setActive(false);
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "SetActive", "target": "Panel", "active": true, "resetOnExit": true},
                          {"type": "SetPosition", "target": "Panel", "position": [1, 2]},
                          {"type": "SetScale", "target": "Panel", "scale": [2, 2, 1]},
                          {"type": "SetRotation", "target": "Panel", "degrees": 90}],
              "transitions": {"go": "B"}},
        "B": {}}})");
    fx.frames(1);
    EXPECT_TRUE(panel.activeSelf());
    // The action gave only two numbers, so z is expected to be 0.
    EXPECT_EQ(panel.transform().localPosition(), (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(panel.transform().localScale(), (eng::Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(panel.transform().localRotation().z, 90);
    // The event switches state inside the call, so the panel can be checked without running
    // another frame.
    f->sendEvent("go");
    EXPECT_FALSE(panel.activeSelf());  // put back on exit
}

TEST_F(FsmTest, TweensInterpolateAndEndExactlyOnTheirTarget) {
    eng::Object& o = w.createObject("O");
    auto* tint = o.add<Tinted>();
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "TweenMove", "to": [3, 0, 0], "duration": 0.5, "ease": "linear"},
                          {"type": "TweenScale", "to": [2, 2, 1], "duration": 0.5},
                          {"type": "TweenFade", "to": 0, "duration": 0.25, "event": "faded"}],
              "transitions": {"FINISHED": "Done"}},
        "Done": {}}})");
    // 15 frames are 0.25 s, half of the move, so a linear ease gives 3 * 0.5 = 1.5, while the
    // shorter fade is already complete. The scale tween names no ease, so its halfway value is not
    // checked.
    fx.frames(15);  // the state is entered and takes its first step in frame 1
    EXPECT_NEAR(o.transform().localPosition().x, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(tint->colour.a, 0);
    EXPECT_FLOAT_EQ(tint->colour.r, 1);    // only alpha fades
    EXPECT_EQ(f->activeStateName(), "A");  // "faded" has no transition; the others still run
    fx.frames(15);
    // Compared exactly, not within a tolerance: the last step has to land on the target itself and
    // not on a sum of rounded steps.
    EXPECT_EQ(o.transform().localPosition(), (eng::Vec3{3, 0, 0}));
    EXPECT_EQ(o.transform().localScale(), (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(f->activeStateName(), "Done");
}

TEST_F(FsmTest, SendMessageAndCallMethodPassTheirArgument) {
    // The method is registered for the type Counter under a name that machine text can use. The
    // cast needs an exact int, so an argument passed on as a float would add nothing.
    eng::FsmMethods::add<Counter>("Bump", [](Counter& c, const std::any& arg) {
        if (auto* i = std::any_cast<int>(&arg)) c.calls += *i;
    });
    eng::Object& o = w.createObject("O");
    eng::Object& cell = w.createObject("Cell", &o);
    auto* counter = cell.add<Counter>();
    // The first argument is bound to a variable and must arrive as its value, the int 4, not as
    // the binding. The last action names an unregistered method to show that the failure is logged
    // and leaves the other two in effect.
    machine(o, R"({"start": "A", "variables": {"value": {"int": 4}}, "states": {"A": {"actions": [
        {"type": "SendMessage", "target": "Cell", "message": "UpdateItem", "argument": {"var": "value"}},
        {"type": "CallMethod", "target": "Cell", "method": "Bump", "argument": 3},
        {"type": "CallMethod", "target": "Cell", "method": "Missing"}]}}})");
    testkit::LogCapture cap;
    fx.frames(1);
    EXPECT_EQ(counter->received, 4);
    EXPECT_EQ(counter->calls, 3);
    EXPECT_TRUE(cap.contains("no component on O/Cell has the method 'Missing'"));
    // The registration is not tied to this world, so it is cleared here to keep "Bump" from
    // reaching later tests.
    eng::FsmMethods::clear();
}

TEST_F(FsmTest, DestroyNowOrAfterADelayThatOutlivesTheState) {
    eng::Object& o = w.createObject("O");
    eng::Object& a = w.createObject("A", &o);
    eng::Object& b = w.createObject("B", &o);
    // The plain references a and b dangle once their objects are destroyed, so the checks go
    // through these, which turn false instead.
    eng::Ref<eng::Object> ra(&a), rb(&b);
    eng::Fsm* f = machine(o, R"({"start": "S", "states": {
        "S": {"actions": [{"type": "Destroy", "target": "A"}, {"type": "Destroy", "target": "B", "delay": 0.2}],
              "transitions": {"FINISHED": "T"}},
        "T": {}}})");
    // The delayed Destroy does not hold the state open: S finishes in this frame although B has
    // 0.2 s to go. Unlike a delayed SendEvent, the pending destruction survives leaving the state,
    // and 12 frames cover the 0.2 s.
    fx.frames(1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
    EXPECT_EQ(f->activeStateName(), "T");
    fx.frames(12);
    EXPECT_FALSE(rb);
}

TEST_F(FsmTest, RandomEventIsRepeatableAndHonoursNoRepeat) {
    // Seeds, builds a new machine and returns its picks as letters, such as "ABCA". Seeding has to
    // come before the frames that draw the random events.
    auto run = [&](unsigned seed) {
        eng::fsmSeedRandom(seed);
        eng::Object& o = w.createObject("O");
        eng::Fsm* f = machine(o, R"({"start": "Pick", "states": {
            "Pick": {"actions": [{"type": "RandomEvent", "events": ["a", "b", "c"], "noRepeat": true}],
                     "transitions": {"a": "A", "b": "B", "c": "C"}},
            "A": {"actions": [{"type": "NextFrameEvent", "event": "again"}], "transitions": {"again": "Pick"}},
            "B": {"actions": [{"type": "NextFrameEvent", "event": "again"}], "transitions": {"again": "Pick"}},
            "C": {"actions": [{"type": "NextFrameEvent", "event": "again"}], "transitions": {"again": "Pick"}}}})");
        std::string picks;
        f->setStateChangeListener([&](const std::string& s) {
            // Returns to Pick are left out, so neighbouring letters are successive picks.
            if (s != "Pick") picks += s;
        });
        fx.frames(40);
        // The listener holds a reference to the local picks, so the machine must be gone before
        // this function returns. It also keeps the first run's machine from running during the
        // second.
        w.destroyNow(o);
        return picks;
    };
    const std::string first = run(7);
    EXPECT_EQ(first, run(7));
    // 40 frames give at least 19 picks even if a round takes two frames, which is enough for the
    // checks below to mean something.
    EXPECT_GE(first.size(), 19u);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << first;
    // Without this, a machine that only swapped between two states would also pass the no-repeat
    // check.
    for (char c : std::string("ABC")) EXPECT_NE(first.find(c), std::string::npos);
}

TEST_F(FsmTest, LogNamesTheMachineAndState) {
    eng::Object& o = w.createObject("O");
    machine(
        o, R"({"start": "S_Open", "variables": {"n": {"int": 3}}, "states": {"S_Open": {"actions": [
        {"type": "Log", "text": "count", "value": {"var": "n"}, "level": "warning"}]}}})",
        "Door");
    testkit::LogCapture cap;
    fx.frames(1);
    // The prefix is the object's path, then the machine and its active state; the value of the
    // bound variable follows the text.
    EXPECT_TRUE(cap.contains("O [Door: S_Open] count 3"));
    EXPECT_EQ(cap.count(eng::LogLevel::Warning), 1u);
}

TEST_F(FsmTest, ClickForwarderTurnsTheMessageIntoAnEvent) {
    eng::Object& o = w.createObject("Door");
    machine(
        o,
        R"({"start": "Shut", "states": {"Shut": {"transitions": {"OnClick": "Open"}}, "Open": {}}})",
        "Door");
    auto* fwd = o.add<eng::FsmClickForwarder>();
    fwd->fsm = "Door";
    fx.frames(1);
    EXPECT_TRUE(o.sendMessage("OnClick"));
    EXPECT_TRUE(eng::fsmInState(o, "Door", "Open"));
    // The forwarder has already passed on a click by now, so this shows that it looks up the name
    // when a message comes and does not hold on to the machine it found first.
    fwd->fsm = "Gone";
    testkit::LogCapture cap;
    EXPECT_FALSE(o.sendMessage("OnClick", {}, false));
    EXPECT_TRUE(cap.contains("Could not find FSM: Gone"));
}

}  // namespace
