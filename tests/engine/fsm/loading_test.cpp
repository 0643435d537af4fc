// Machines in scene and prefab files, machine files, and what bad input says.
#include "engine/fsm/fsm_dot.h"
#include "engine/fsm/fsm_report.h"
#include "fsm_fixture.h"

namespace {

using fsmtest::FsmTest;

// Wraps machine text in a scene with one machine, "DoorFsm", on Room/Door. The text is spliced in
// as a JSON value without quoting, so it must be a complete value such as an object. The tests
// below rely on these fixed names for the paths in their expected messages.
std::string sceneWith(const std::string& machineJson) {
    return R"({"objects": [{"name": "Room", "children": [{"name": "Door", "components": [
        {"type": "Fsm", "name": "DoorFsm", "machine": )" +
           machineJson + "}]}]}]}";
}

TEST_F(FsmTest, LoadsAMachineFromASceneAndReportsItsState) {
    // The fixture's content lists scene "S" at the path "Scenes/S", so the file has to be written
    // here for loadScene("S") to find it.
    fx.content.write("Scenes/S.json", sceneWith(R"({"start": "S_Closed", "states": {
        "S_Closed": {"transitions": {"OnClick": "S_Open"}}, "S_Open": {}}})"));
    // The capture has to exist before the load, or messages from reading the scene would be
    // missed.
    testkit::LogCapture cap;
    ASSERT_TRUE(w.loadScene("S"));
    EXPECT_EQ(cap.count(eng::LogLevel::Error), 0u);
    fx.frames(1);
    eng::Object* door = w.find("Room/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(eng::fsmInState(*door, "DoorFsm", "S_Closed"));
    EXPECT_FALSE(eng::fsmInState(*door, "Other", "S_Closed"));
    // The event takes effect inside the call, so the new state is visible without another frame.
    eng::Fsm::sendEventTo(*door, "DoorFsm", "OnClick");
    // An empty name stands for a machine on the object without naming it, while the wrong name
    // above matches none.
    EXPECT_TRUE(eng::fsmInState(*door, "", "S_Open"));
    EXPECT_EQ(eng::fsmReport(w), "Room/Door [DoorFsm]: S_Open\n");
}

TEST_F(FsmTest, LoadsAMachineFileByPathAndSharesIt) {
    fx.content.write("Machines/Door.json",
                     R"({"start": "A", "states": {"A": {"transitions": {"go": "B"}}, "B": {}}})");
    fx.content.write("Scenes/S.json", R"({"objects": [
        {"name": "One", "components": [{"type": "Fsm", "machine": "Machines/Door"}]},
        {"name": "Two", "components": [{"type": "Fsm", "machine": "Machines/Door"}]}]})");
    ASSERT_TRUE(w.loadScene("S"));
    fx.frames(1);
    eng::Fsm* one = w.find("One")->get<eng::Fsm>();
    eng::Fsm* two = w.find("Two")->get<eng::Fsm>();
    // Equal pointers mean that both machines run from one definition. The active state must
    // therefore live in the machine and not in the definition: the event to One leaves Two in A.
    EXPECT_EQ(one->definition(), two->definition());
    one->sendEvent("go");
    EXPECT_EQ(one->activeStateName(), "B");
    EXPECT_EQ(two->activeStateName(), "A");
}

TEST_F(FsmTest, PrefabCopiesRunTheirOwnMachine) {
    fx.content.write("Prefabs/Lamp.json",
                     R"({"name": "Lamp", "components": [{"type": "Fsm", "name": "Lamp",
        "restartOnEnable": false, "machine": {"start": "Off", "states": {"Off": {"transitions": {"on": "On"}}, "On": {}}}}]})");
    // No scene file is loaded here; the empty scene gives the prefab copies a place to live.
    w.createScene("S");
    eng::Object* a = w.instantiate("Prefabs/Lamp");
    eng::Object* b = w.instantiate("Prefabs/Lamp");
    ASSERT_TRUE(a && b);
    // The machines enter their start state in this frame, so it must come before the event; "on"
    // is a transition of Off.
    fx.frames(1);
    eng::Fsm::sendEventTo(*a, "Lamp", "on");
    EXPECT_TRUE(eng::fsmInState(*a, "Lamp", "On"));
    EXPECT_TRUE(eng::fsmInState(*b, "Lamp", "Off"));
    // The flag is set in the prefab text, next to the machine, and must reach the component of the
    // copy.
    EXPECT_FALSE(a->get<eng::Fsm>()->restartOnEnable);
}

TEST_F(FsmTest, BadInputIsReportedWithItsPlaceAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* machine;
        // Fragments that must all occur in the log, not whole lines. The first case spells out the
        // full place, from scene file to action, and later ones check just the part that differs.
        std::vector<const char*> expected;
    };
    // Actions are counted from 1 in messages, so the first entry of a list is "action 1". A fault
    // in one parameter adds its name after the action, as in "(Wait).seconds".
    const std::vector<Case> cases = {
        {"unknown action type",
         R"({"start": "A", "states": {"A": {"actions": [{"type": "Teleport"}, {"type": "Rec", "label": "ok"}]}}})",
         {"Scenes/S.json: Room/Door: Fsm.machine: machine 'DoorFsm': state 'A': action 1 "
          "(Teleport): unknown action "
          "type 'Teleport'"}},
        {"transition to a missing state",
         R"({"start": "A", "states": {"A": {"transitions": {"go": "Nowhere", "back": "A"}}}})",
         {"Room/Door: Fsm.machine: machine 'DoorFsm': state 'A'.transitions.go: no state named "
          "'Nowhere'"}},
        {"parameter of the wrong type",
         R"({"start": "A", "states": {"A": {"actions": [{"type": "Wait", "seconds": "long"}]}}})",
         {"Room/Door", "state 'A': action 1 (Wait).seconds: expected a number, found a string"}},
        {"binding to a missing variable",
         R"({"start": "A", "states": {"A": {"actions": [{"type": "SetInt", "variable": "count", "value": 1}]}}})",
         {"state 'A': action 1 (SetInt).variable: binding to a missing variable 'count'"}},
        {"binding to a missing global",
         R"({"start": "A", "states": {"A": {"actions": [{"type": "Wait", "seconds": {"global": "Nope"}}]}}})",
         {"action 1 (Wait).seconds: binding to a missing global 'Nope'"}},
        {"binding to a variable of another type",
         R"({"start": "A", "variables": {"n": {"int": 1}},
             "states": {"A": {"actions": [{"type": "Wait", "seconds": {"var": "n"}}]}}})",
         {"action 1 (Wait).seconds: variable 'n' is int, expected float"}},
        {"missing required parameter",
         R"({"start": "A", "states": {"A": {"actions": [{"type": "SendEvent"}]}}})",
         {"action 1 (SendEvent): missing parameter 'event'"}},
        {"bad variable declaration",
         R"({"start": "A", "variables": {"v": {"quaternion": 1}}, "states": {"A": {}}})",
         {"variables.v: unknown variable type 'quaternion'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse one path, so this write replaces the previous scene text.
        fx.content.write("Scenes/S.json", sceneWith(c.machine));
        testkit::LogCapture cap;
        // A fault inside a machine must not fail the scene: the load succeeds and the fault shows
        // only in the log.
        ASSERT_TRUE(w.loadScene("S"));
        for (const char* e : c.expected)
            EXPECT_TRUE(cap.contains(e)) << e << "\n" << cap.lines().front();
        fx.frames(1);
        // The rest goes on: the machine still starts in its start state.
        eng::Object* door = w.find("Room/Door");
        ASSERT_NE(door, nullptr);
        // No case gives A a transition on FINISHED, so A stays active however soon its remaining
        // actions end, and the check holds for all of them.
        EXPECT_TRUE(eng::fsmInState(*door, "DoorFsm", "A"));
        // Drops what was loaded from the shared path before the next case puts different text
        // there.
        w.resources().unloadAll();
    }
}

TEST_F(FsmTest, MachineWithoutAValidStartStateDoesNotStartAndSaysSo) {
    // Two ways to lack a start: a name that matches no state, and no "start" key at all.
    for (const char* machineJson :
         {R"({"start": "Missing", "states": {"A": {}}})", R"({"states": {"A": {}}})"}) {
        SCOPED_TRACE(machineJson);
        fx.content.write("Scenes/S.json", sceneWith(machineJson));
        testkit::LogCapture cap;
        ASSERT_TRUE(w.loadScene("S"));
        fx.frames(1);
        // The fault is reported twice from different sides: here with the file and the place in
        // it, and below with the object whose machine cannot start.
        EXPECT_TRUE(cap.contains("Scenes/S.json: Room/Door: Fsm.machine: machine 'DoorFsm'"));
        EXPECT_TRUE(cap.contains("machine 'DoorFsm' on Room/Door has no valid start state"));
        // The component exists although it cannot run, so code that looks it up finds a machine
        // that is not running, and the report still lists it.
        eng::Fsm* f = w.find("Room/Door")->get<eng::Fsm>();
        EXPECT_FALSE(f->running());
        EXPECT_EQ(eng::fsmReport(w), "Room/Door [DoorFsm]: (not started)\n");
    }
}

TEST_F(FsmTest, ErrorsInAMachineFileNameThatFile) {
    // This file is valid JSON with one bad transition, so its machine stays usable. The next file
    // breaks off in the middle and yields no machine at all.
    fx.content.write("Machines/Bad.json",
                     R"({"start": "A", "states": {"A": {"transitions": {"x": "Y"}}}})");
    fx.content.write("Machines/Broken.json", R"({"start": )");
    fx.content.write("Scenes/S.json", R"({"objects": [
        {"name": "One", "components": [{"type": "Fsm", "machine": "Machines/Bad"}]},
        {"name": "Two", "components": [{"type": "Fsm", "machine": "Machines/Broken"}]}]})");
    testkit::LogCapture cap;
    ASSERT_TRUE(w.loadScene("S"));
    // The message names the machine file and not the scene, since the faulty text is there.
    // Broken.json gets a second message for the scene object that asked for it.
    EXPECT_TRUE(cap.contains("Machines/Bad.json: state 'A'.transitions.x: no state named 'Y'"));
    EXPECT_TRUE(cap.contains("Machines/Broken.json: not valid JSON"));
    EXPECT_TRUE(cap.contains(
        "Scenes/S.json: Two: Fsm.machine: machine file 'Machines/Broken' could not be loaded"));
    fx.frames(1);
    EXPECT_TRUE(eng::fsmInState(*w.find("One"), "", "A"));
}

TEST_F(FsmTest, DotShowsStatesTransitionsAndTheStart) {
    // The graph needs only a definition, so there is no world, object or running machine here.
    auto def = eng::FsmDefinition::fromJson(eng::Json::parse(R"({"start": "S_Closed", "states": {
        "S_Closed": {"actions": [{"type": "Wait"}], "transitions": {"OnClick": "S_Open"}},
        "S_Open": {}, "S_Win": {}}, "globalTransitions": {"S_Win": "S_Win"}})"));
    // The list pairs a title with a plain pointer, so def has to stay alive during the call.
    const std::string dot = eng::fsmToDot({{"Door [Door \"main\"]", def.get()}});
    EXPECT_NE(dot.find("digraph"), std::string::npos);
    // The doubled backslash puts the two characters \n into the output, which Graphviz reads as a
    // line break inside the label. The thicker outline marks the start state.
    EXPECT_NE(dot.find("label=\"S_Closed\\n· Wait\", penwidth=2.5"), std::string::npos);
    // Nodes are named by machine and state number: S_Closed is m0_0, S_Open m0_1 and S_Win m0_2.
    EXPECT_NE(dot.find("m0_0 -> m0_1 [label=\"OnClick\"]"), std::string::npos);
    EXPECT_NE(dot.find("m0_start -> m0_0"), std::string::npos);
    // A global transition has no single source state, so it is drawn from a node of its own,
    // m0_any.
    EXPECT_NE(dot.find("m0_any -> m0_2 [label=\"S_Win\", style=dashed]"), std::string::npos);
    EXPECT_NE(dot.find("label=\"Door [Door \\\"main\\\"]\""), std::string::npos);  // quotes escaped
}

}  // namespace
