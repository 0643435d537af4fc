// The machine itself: order of hooks, FINISHED, transitions, events,
// set-state, restarts, the listener and the loop guard.
#include "fsm_fixture.h"

namespace {

using fsmtest::FsmTest;

TEST_F(FsmTest, WakesInAwakeEntersInStartAndExitsBeforeTheNextState) {
    eng::Object& o = w.createObject("Door");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "a1", "finishOnEnter": true},
                          {"type": "Rec", "label": "a2", "finishOnEnter": true}],
              "transitions": {"FINISHED": "B"}},
        "B": {"actions": [{"type": "Rec", "label": "b1"}]}}})");
    // The object is active, so adding the machine wakes it at once. Waking covers the actions of
    // all states, B's included, before any state is entered.
    EXPECT_EQ(joined(), "a1.wake a2.wake b1.wake");
    EXPECT_TRUE(f->initialised());
    EXPECT_EQ(f->activeStateName(), "");
    fx.frames(1);
    // Although a1 finishes in its own enter, a2 is still entered before FINISHED is acted on. The
    // exits then run in list order, and B is entered within the same frame.
    EXPECT_EQ(joined(), "a1.wake a2.wake b1.wake a1.enter a2.enter a1.exit a2.exit b1.enter");
    EXPECT_EQ(f->activeStateName(), "B");
    EXPECT_TRUE(f->hasSwitchedSinceStart());
}

TEST_F(FsmTest, FinishedComesOnlyAfterEveryActionFinished) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "a", "finishOnEnter": true},
                          {"type": "Wait", "seconds": 0.1}],
              "transitions": {"FINISHED": "B"}},
        "B": {}}})");
    // The first action finishes on entry, so only the wait holds A open. 0.1 s is 6 frames, and
    // running 7 in all leaves one spare for rounding.
    fx.frames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(f->activeStateName(), "A");
    fx.frames(2);
    EXPECT_EQ(f->activeStateName(), "B");
}

TEST_F(FsmTest, TransitionFromInsideEnterSkipsTheRemainingActions) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "a1", "sendOnEnter": "go"},
                          {"type": "Rec", "label": "a2"}],
              "transitions": {"go": "B"}},
        "B": {"actions": [{"type": "Rec", "label": "b"}]}}})");
    // Removes the wake entries so that the log holds only what the first frame adds.
    log.clear();
    fx.frames(1);
    // The event is handled while A is still entering its actions. Going on to a2 afterwards would
    // enter an action of a state that has already been left.
    EXPECT_EQ(joined(), "a1.enter a1.exit b.enter");  // a2 neither entered nor exited
    EXPECT_EQ(f->activeStateName(), "B");
}

TEST_F(FsmTest, GlobalTransitionsLeadThereFromAnyState) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"transitions": {"next": "B"}}, "B": {}, "S_Win": {}},
        "globalTransitions": {"S_Win": "S_Win"}})");
    fx.frames(1);
    f->sendEvent("next");
    EXPECT_EQ(f->activeStateName(), "B");
    // B has no transitions of its own, so only the global table can lead on from here.
    f->sendEvent("S_Win");
    EXPECT_EQ(f->activeStateName(), "S_Win");
    // A state's own transition wins over a global one for the same event.
    eng::Object& p = w.createObject("P");
    eng::Fsm* g = machine(p, R"({"start": "A", "states": {
        "A": {"transitions": {"go": "B"}}, "B": {}, "C": {}}, "globalTransitions": {"go": "C"}})");
    fx.frames(1);
    g->sendEvent("go");
    EXPECT_EQ(g->activeStateName(), "B");
    // The same event as before, but B does not handle it, so now the global transition applies and
    // leads to C.
    g->sendEvent("go");
    EXPECT_EQ(g->activeStateName(), "C");
}

TEST_F(FsmTest, AnActionMayConsumeAnEventBeforeTheTransitionsSeeIt) {
    eng::Object& o = w.createObject("O");
    // The action finishes at once, but A has no transition for FINISHED, so the state stays active
    // and keeps receiving events.
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "eater", "consume": "go", "finishOnEnter": true}],
              "transitions": {"go": "B", "other": "B"}},
        "B": {}}})");
    fx.frames(1);
    f->sendEvent("go");
    EXPECT_EQ(f->activeStateName(), "A");  // eaten, even by a finished action
    EXPECT_NE(joined().find("eater.ate:go"), std::string::npos);
    // Only the named event is eaten; onEvent returns false for this one, and the transition is
    // taken.
    f->sendEvent("other");
    EXPECT_EQ(f->activeStateName(), "B");
}

TEST_F(FsmTest, SetStateBeforeStartReplacesTheStartStateAfterItSwitchesAtOnce) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "a"}]},
        "B": {"actions": [{"type": "Rec", "label": "b"}]},
        "C": {"actions": [{"type": "Rec", "label": "c"}]}}})");
    std::vector<std::string> changes;
    // Set before the first frame, so that a report of the start itself would be caught.
    f->setStateChangeListener([&](const std::string& s) { changes.push_back(s); });
    // Nothing has started yet, so this only changes where the machine will start; no hook runs
    // until the first frame.
    EXPECT_TRUE(f->setState("B"));
    EXPECT_EQ(f->startStateName(), "B");
    log.clear();
    fx.frames(1);
    // A is replaced, not passed through, so its action never logs an enter.
    EXPECT_EQ(joined(), "b.enter");
    EXPECT_FALSE(f->hasSwitchedSinceStart());
    EXPECT_TRUE(changes.empty());  // starting is not a change
    // From now on the switch happens inside the call: exit and enter are both logged before it
    // returns.
    EXPECT_TRUE(f->setState("C"));
    EXPECT_EQ(joined(), "b.enter b.exit c.enter");
    EXPECT_TRUE(f->hasSwitchedSinceStart());
    EXPECT_EQ(changes, std::vector<std::string>{"C"});
    testkit::LogCapture cap;
    // The name is checked before anything is left, so a failed call keeps C active.
    EXPECT_FALSE(f->setState("Nowhere"));
    EXPECT_TRUE(cap.contains("no state 'Nowhere'"));
    EXPECT_EQ(f->activeStateName(), "C");
}

TEST_F(FsmTest, AnswersTheSetStateMessage) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {"A": {}, "S_Win": {}}})");
    fx.frames(1);
    // The string is built explicitly because a std::any made from a bare literal would hold a
    // const char*, and a cast to std::string would not match it.
    EXPECT_TRUE(o.sendMessage("SetState", std::string("S_Win")));
    EXPECT_EQ(f->activeStateName(), "S_Win");
}

TEST_F(FsmTest, RestartWhenReEnabled) {
    struct Case {
        bool restart;
        const char* after;
    };
    // Both cases go to B first. With restart the machine must come back in A; without it, it stays
    // in B as if nothing had happened.
    for (Case c : {Case{true, "A"}, Case{false, "B"}}) {
        SCOPED_TRACE(c.restart);
        eng::Object& o = w.createObject("O");
        eng::Fsm* f = machine(o, R"({"start": "A", "states": {
            "A": {"actions": [{"type": "Rec", "label": "a"}], "transitions": {"go": "B"}},
            "B": {"actions": [{"type": "Rec", "label": "b"}]}}})",
                              "FSM", c.restart);
        fx.frames(1);
        f->sendEvent("go");
        log.clear();
        // No frame runs between the two calls or before the checks, so the restart has to happen
        // inside them.
        o.setActive(false);
        o.setActive(true);
        EXPECT_EQ(f->activeStateName(), c.after);
        // There is no "a.wake" here: a restart enters the start state again but does not wake the
        // actions a second time. Without restart, B is neither left nor entered.
        EXPECT_EQ(joined(), c.restart ? "b.exit a.enter" : "");
        // A restart counts as a new start, so the flag goes back to false.
        EXPECT_EQ(f->hasSwitchedSinceStart(), !c.restart);
        // Clears the way for the next case, which creates another "O". An exit logged here is
        // wiped by that case's log.clear().
        w.destroyNow(o);
    }
}

TEST_F(FsmTest, ListenerHearsEveryChangeWithTheNewStateName) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"transitions": {"go": "B"}},
        "B": {"actions": [{"type": "NextFrameEvent", "event": "back"}], "transitions": {"back": "A"}}}})");
    std::vector<std::string> heard;
    f->setStateChangeListener([&](const std::string& s) { heard.push_back(s); });
    fx.frames(1);
    f->sendEvent("go");
    // B sends "back" on the frame after its entry; the second frame is there so that the count
    // does not depend on whether the event falls in the first.
    fx.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "A"}));
    // One listener: a new one replaces the old.
    std::vector<std::string> second;
    f->setStateChangeListener([&](const std::string& s) { second.push_back(s); });
    f->sendEvent("go");
    // The first listener's count stays at 2, while the change to B reaches only the new one.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(second, std::vector<std::string>{"B"});
}

TEST_F(FsmTest, LoopGuardStopsAMachineThatNeverSettles) {
    testkit::LogCapture cap;
    eng::Object& room = w.createObject("Room");
    eng::Object& o = w.createObject("Spinner", &room);
    // Neither state has actions, so both are finished as soon as they are entered and FINISHED
    // passes between them without end. The guard is what lets the frame below return.
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"transitions": {"FINISHED": "B"}}, "B": {"transitions": {"FINISHED": "A"}}}})",
                          "Loop");
    std::vector<std::string> heard;
    f->setStateChangeListener([&](const std::string& s) { heard.push_back(s); });
    fx.frames(1);
    EXPECT_TRUE(f->stopped());
    EXPECT_FALSE(f->running());
    // Pins the point where the guard cuts in: the listener hears one change fewer than the limit,
    // and it is not told of the start.
    EXPECT_EQ(heard.size(), static_cast<size_t>(eng::Fsm::kMaxTransitionsPerFrame - 1));
    EXPECT_TRUE(cap.contains("machine 'Loop' on Room/Spinner"));
    EXPECT_TRUE(cap.contains("more than 1000 transitions in one frame"));
    fx.frames(1);  // stays stopped, no more noise
    EXPECT_EQ(cap.count(eng::LogLevel::Error), 1u);
}

TEST_F(FsmTest, ManyTransitionsSpreadOverFramesAreFine) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "NextFrameEvent", "event": "t"}], "transitions": {"t": "B"}},
        "B": {"actions": [{"type": "NextFrameEvent", "event": "t"}], "transitions": {"t": "A"}}}})");
    // About one transition a frame for 1500 frames passes 1000 in total, so a count that was not
    // reset between frames would stop this machine.
    fx.frames(1500);
    EXPECT_FALSE(f->stopped());
}

TEST_F(FsmTest, EventsToNamedMachinesAndToAll) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* first = machine(
        o, R"({"start": "A", "states": {"A": {"transitions": {"go": "B"}}, "B": {}}})", "One");
    eng::Fsm* second = machine(
        o, R"({"start": "A", "states": {"A": {"transitions": {"go": "B"}}, "B": {}}})", "Two");
    eng::Object& other = w.createObject("Other");
    eng::Fsm* third = machine(
        other, R"({"start": "A", "states": {"A": {"transitions": {"all": "B"}}, "B": {}}})");
    fx.frames(1);
    // Both machines on the object have a transition for "go", so First staying in A shows that the
    // name was respected.
    EXPECT_TRUE(eng::Fsm::sendEventTo(o, "Two", "go"));
    EXPECT_EQ(first->activeStateName(), "A");
    EXPECT_EQ(second->activeStateName(), "B");
    // An unknown name is answered with false and is not passed to some other machine on the
    // object.
    EXPECT_FALSE(eng::Fsm::sendEventTo(o, "Three", "go"));
    EXPECT_TRUE(eng::Fsm::sendEventTo(o, "", "go"));  // the first machine
    EXPECT_EQ(first->activeStateName(), "B");
    // Goes to the whole world and not to one object. Only the third machine has a transition for
    // "all".
    eng::Fsm::broadcastEvent(w, "all");
    EXPECT_EQ(third->activeStateName(), "B");
}

TEST_F(FsmTest, DisabledMachineIgnoresEventsAndDestroyExitsTheState) {
    eng::Object& o = w.createObject("O");
    // Built without restart on enable, so that switching it back on below continues in A and does
    // not enter it again.
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Rec", "label": "a"}], "transitions": {"go": "B"}}, "B": {}}})",
                          "FSM", false);
    fx.frames(1);
    f->setEnabled(false);
    // The event is dropped, not kept for later: after enabling, the destruction still finds A
    // active and logs "a.exit".
    f->sendEvent("go");
    EXPECT_EQ(f->activeStateName(), "A");
    f->setEnabled(true);
    log.clear();
    w.destroy(o);
    // Lets the requested destruction take place. The active state is exited on the way, so its
    // actions get their chance to clean up.
    fx.frames(1);
    EXPECT_EQ(joined(), "a.exit");
}

}  // namespace

namespace {

using fsmtest::FsmTest;

// Sends an event from its exit hook.
class Noisy : public eng::FsmAction {
public:
    // The machine is already on its way to another state when this runs, which is what the test
    // below needs.
    void exit() override { sendEvent("elsewhere"); }
};

TEST_F(FsmTest, ExitHooksCannotRedirectAndListenersCan) {
    eng::FsmActions::add<Noisy>("Noisy");
    eng::Object& o = w.createObject("O");
    // "elsewhere" is a global transition, so it would be valid from any state here; if the exit
    // hook's event counted, the machine would end in Elsewhere and not in B.
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {
        "A": {"actions": [{"type": "Noisy"}], "transitions": {"go": "B"}},
        "B": {"actions": [{"type": "Rec", "label": "b"}], "transitions": {"go": "C"}},
        "C": {"actions": [{"type": "Rec", "label": "c"}]},
        "Elsewhere": {}}, "globalTransitions": {"elsewhere": "Elsewhere"}})");
    fx.frames(1);
    f->sendEvent("go");
    EXPECT_EQ(f->activeStateName(), "B");  // the exit hook's event was dropped
    // A listener that switches on: B's successor is entered, not its actions.
    f->setStateChangeListener([&](const std::string& s) {
        // The call is made from inside the change to C. It triggers the listener again with "A",
        // and the test on the name stops it there.
        if (s == "C") f->setState("A");
    });
    log.clear();
    f->sendEvent("go");
    EXPECT_EQ(f->activeStateName(), "A");
    // Neither "c.enter" nor "c.exit" appears: the listener is called before the new state's
    // actions are entered, so its redirect leaves nothing of C to undo.
    EXPECT_EQ(joined(), "b.exit");
}

TEST_F(FsmTest, ChangingTheStartStateAffectsTheNextStartAndRestart) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {"A": {}, "B": {}}})");
    EXPECT_TRUE(f->setStartState("B"));
    testkit::LogCapture cap;
    // A refused name leaves the earlier choice in place, so the first frame still starts in B.
    EXPECT_FALSE(f->setStartState("Z"));
    EXPECT_TRUE(cap.contains("no state 'Z' to start in"));
    fx.frames(1);
    EXPECT_EQ(f->activeStateName(), "B");
    // After the start, setState moves the machine but leaves the start state alone, so the restart
    // below goes to B and not to A.
    f->setState("A");
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(f->activeStateName(), "B");
}

}  // namespace
