// Variables, globals and parameter bindings.
#include "fsm_fixture.h"

namespace {

using fsmtest::FsmTest;

// Tagged entries name their type, while bare numbers take it from how they are written: 7 becomes
// Int and 1.5 becomes Float. "Handle" is created before the machine is built, so the object
// variable's name has something to resolve to.
TEST_F(FsmTest, DeclaresEveryVariableType) {
    eng::Object& o = w.createObject("O");
    eng::Object& child = w.createObject("Handle", &o);
    eng::Fsm* f = machine(o, R"({"start": "A", "states": {"A": {}},
        "variables": {"i": {"int": 3}, "f": {"float": 0.5}, "b": {"bool": true}, "s": {"string": "x"},
                      "v2": {"vector2": [1, 2]}, "v3": {"vector3": [1, 2, 3]}, "c": {"colour": "#FF000080"},
                      "obj": {"object": "Handle"}, "short": 7, "shortF": 1.5}})");
    const auto& vars = f->variables();
    int i = 0;
    EXPECT_TRUE(vars.get("i", i));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(vars.find("f")->type(), eng::FsmVarType::Float);
    EXPECT_EQ(vars.find("b")->type(), eng::FsmVarType::Bool);
    EXPECT_EQ(std::get<std::string>(vars.find("s")->value), "x");
    EXPECT_EQ(std::get<eng::Vec2>(vars.find("v2")->value), (eng::Vec2{1, 2}));
    EXPECT_EQ(std::get<eng::Vec3>(vars.find("v3")->value), (eng::Vec3{1, 2, 3}));
    // The last two hex digits are alpha: 80 is 128, so the stored value is 128 / 255, about 0.502.
    EXPECT_NEAR(std::get<eng::Color>(vars.find("c")->value).a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(std::get<eng::Ref<eng::Object>>(vars.find("obj")->value).get(), &child);
    EXPECT_EQ(vars.find("short")->type(), eng::FsmVarType::Int);
    EXPECT_EQ(vars.find("shortF")->type(), eng::FsmVarType::Float);
    // A wrong type is refused by typed access.
    float wrong = 0;
    EXPECT_FALSE(vars.get("i", wrong));
    EXPECT_FALSE(f->variables().set("i", 1.0f));
}

// "copy" takes 2 from the global, then adds itemId's 5 to make 7, which is above the limit of 2,
// so "more" is sent. Had itemId been read when the machine was built, its 0 would have left copy
// at 2, equal to the limit, and the machine would have ended in "Same".
TEST_F(FsmTest, BindingsAreReadOnEnterFromLocalsAndGlobals) {
    eng::fsmGlobals().declare("KLGlobalCurStage", 2);
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "Idle",
        "variables": {"itemId": {"int": 0}, "copy": {"int": -1}, "limit": {"int": 2}},
        "states": {
          "Idle": {"transitions": {"go": "Work"}},
          "Work": {"actions": [
              {"type": "SetInt", "variable": "copy", "value": {"global": "KLGlobalCurStage"}},
              {"type": "AddInt", "variable": "copy", "add": {"var": "itemId"}},
              {"type": "CompareInt", "a": {"var": "copy"}, "b": {"var": "limit"},
               "equal": "same", "greater": "more", "less": "less"}],
            "transitions": {"same": "Same", "more": "More", "less": "Less"}},
          "Same": {}, "More": {}, "Less": {}}})");
    // Lets the machine settle in "Idle", whose transition list is what gives "go" a meaning.
    fx.frames(1);
    f->variables().set("itemId", 5);  // changed before the state is entered
    // Work's actions and the transition they cause run inside this call; no frame passes before
    // the results are read.
    f->sendEvent("go");
    int copy = 0;
    f->variables().get("copy", copy);
    EXPECT_EQ(copy, 7);
    EXPECT_EQ(f->activeStateName(), "More");
}

// The two declarations disagree on purpose. If the second one replaced the value, the writer's 10
// would be added to 99 and both checks would see 109.
TEST_F(FsmTest, GlobalsAreSharedByEveryMachine) {
    const char* writer = R"({"start": "A", "globals": {"G": {"int": 0}}, "states": {
        "A": {"transitions": {"go": "B"}},
        "B": {"actions": [{"type": "AddInt", "variable": {"global": "G"}, "add": 10}]}}})";
    const char* reader =
        R"({"start": "A", "globals": {"G": {"int": 99}}, "variables": {"seen": {"int": 0}},
        "states": {"A": {"transitions": {"look": "B"}},
                   "B": {"actions": [{"type": "SetInt", "variable": "seen", "value": {"global": "G"}}]}}})";
    eng::Object& a = w.createObject("A");
    eng::Object& b = w.createObject("B");
    eng::Fsm* fa = machine(a, writer);
    eng::Fsm* fb = machine(b, reader);  // its declaration does not reset G
    fx.frames(1);
    fa->sendEvent("go");
    // Has to follow the writer's event, because SetInt copies the global at that moment; the other
    // way round, "seen" would stay 0.
    fb->sendEvent("look");
    int seen = 0;
    fb->variables().get("seen", seen);
    EXPECT_EQ(seen, 10);
    int g = 0;
    EXPECT_TRUE(eng::fsmGlobals().get("G", g));
    EXPECT_EQ(g, 10);
}

// The states form a chain in which each comparison sends the event that leads on, so a wrong
// string or float leaves the machine stuck in A or B, and a wrong bool sends it to "Shut". The sum
// 1 + 0.5 is exact in binary, which makes the float equality dependable. One frame is enough to
// run through the whole chain.
TEST_F(FsmTest, StringFloatAndBoolVariables) {
    eng::Object& o = w.createObject("O");
    eng::Fsm* f = machine(o, R"({"start": "A",
        "variables": {"name": "", "speed": {"float": 1}, "open": false},
        "states": {
          "A": {"actions": [{"type": "SetString", "variable": "name", "value": "door"},
                            {"type": "AddFloat", "variable": "speed", "add": 0.5},
                            {"type": "SetBool", "variable": "open", "value": true},
                            {"type": "CompareString", "a": {"var": "name"}, "b": "door", "equal": "named"}],
                "transitions": {"named": "B"}},
          "B": {"actions": [{"type": "CompareFloat", "a": {"var": "speed"}, "b": 1.5, "equal": "fast"}],
                "transitions": {"fast": "C"}},
          "C": {"actions": [{"type": "BoolTest", "value": {"var": "open"}, "isTrue": "yes", "isFalse": "no"}],
                "transitions": {"yes": "Open", "no": "Shut"}},
          "Open": {}, "Shut": {}}})");
    fx.frames(1);
    EXPECT_EQ(f->activeStateName(), "Open");
}

TEST_F(FsmTest, ChangedVariablesOfOneMachineDoNotLeakIntoAnother) {
    // AddInt has no "add" here and then adds 1, taking n from 1 to 2.
    const char* json = R"({"start": "A", "variables": {"n": {"int": 1}}, "states": {
        "A": {"actions": [{"type": "AddInt", "variable": "n"}]}}})";
    auto def = eng::FsmDefinition::fromJson(eng::Json::parse(json));
    eng::Object& a = w.createObject("A");
    eng::Object& b = w.createObject("B");
    for (eng::Object* o : {&a, &b}) {
        auto f = std::make_unique<eng::Fsm>();
        // Both machines get the same definition pointer, so a variable store kept in the
        // definition would be shared between them.
        f->setDefinition(def);
        o->addComponent(std::move(f));
    }
    fx.frames(1);
    a.get<eng::Fsm>()->variables().set("n", 50);
    int n = 0;
    b.get<eng::Fsm>()->variables().get("n", n);
    // With shared storage this would read the 50 just written to the other machine.
    EXPECT_EQ(n, 2);
    def->variables.get("n", n);
    EXPECT_EQ(n, 1);  // the loaded machine is untouched
}

}  // namespace

namespace {

using fsmtest::FsmTest;

TEST_F(FsmTest, SettingByNameWarnsAboutMissingMachinesAndVariables) {
    eng::Object& o = w.createObject("Door");
    machine(o, R"({"start": "A", "variables": {"itemId": {"int": 0}}, "states": {"A": {}}})",
            "DoorFsm");
    // Has to exist before the lookups below so that it catches their warnings.
    testkit::LogCapture cap;
    EXPECT_EQ(eng::Fsm::findOrWarn(o, "Nope"), nullptr);
    EXPECT_TRUE(cap.contains("Could not find FSM: Nope"));
    eng::Fsm* f = eng::Fsm::findOrWarn(o, "DoorFsm");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->setVariable("itemId", 12));
    EXPECT_FALSE(f->setVariable("item", 12));
    EXPECT_TRUE(cap.contains("Could not find variable: item"));
    EXPECT_FALSE(f->setVariable("itemId", 1.5f));  // another type counts as missing
    int id = 0;
    f->variables().get("itemId", id);
    // The refused float left the earlier 12 in place; it was not cut down to 1 and stored.
    EXPECT_EQ(id, 12);
}

}  // namespace
