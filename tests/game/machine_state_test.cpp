/*
 * Checks that the states of scene machines outlive their scene: they are recorded while it runs
 * and put back when it loads again, also after a restart of the game. Records are kept per chapter
 * under a shortened object path, and the restoring list is applied deepest object first. The scene
 * tests share one course: build the game root, load a room, run frames so that restoring can
 * happen, send events, then leave and return. A load replaces the objects, so machine pointers
 * have to be fetched again after it.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "flow_fixture.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/j_pm_state_manager.h"

using namespace Tesk;

namespace {
// Gives null when the object or the machine is missing. Calls that dereference the result at once
// rely on the scene having both.
eng::Fsm* machine(eng::World& w, const char* path, const char* name) {
    eng::Object* o = w.find(path);
    return o ? eng::Fsm::find(*o, name) : nullptr;
}
}  // namespace

TEST(MachineStateSave, PathsAndDepths) {
    eng::World world;
    world.createScene("S");
    eng::Object& l = world.createObject("Level");
    eng::Object& st = world.createObject("Stage1", &l);
    eng::Object& r = world.createObject("Room2", &st);
    eng::Object& d = world.createObject("Door", &r);
    // The path keeps the last three names at most, while the depth counts all levels: the door
    // loses "Level" from its path but still has depth 4.
    struct Case {
        eng::Object* o;
        const char* path;
        int depth;
    } cases[] = {{&l, "Level", 1},
                 {&st, "Level/Stage1", 2},
                 {&r, "Level/Stage1/Room2", 3},
                 {&d, "Stage1/Room2/Door", 4}};
    for (auto& c : cases) {
        EXPECT_EQ(PmObjectPath(*c.o), c.path);
        EXPECT_EQ(PmObjectDepth(*c.o), c.depth);
    }
}

TEST(MachineStateSave, RecordedStatesComeBackAfterTheSceneLoads) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    f.load("Room0");
    f.fx.frames(2);
    eng::World& w = *f.fx.world;
    eng::Fsm* door = machine(w, "Level/Stage1/Room2/Door", "Door");
    eng::Fsm* latch = machine(w, "Level/Stage1/Room2/Door/Latch", "Latch");
    ASSERT_TRUE(door && latch);
    EXPECT_FALSE(door->restartOnEnable);
    // From S_Closed one Go leads to S_Open and the next to S_Wide, so door and latch end in
    // different states and a mixed-up record would show.
    door->sendEvent("Go");
    door->sendEvent("Go");  // S_Wide
    latch->sendEvent("Go");
    f.fx.frames(1);
    ASSERT_EQ(door->activeStateName(), "S_Wide");

    // Another room and back: both machines are put back.
    f.load("Room1");
    f.fx.frames(1);
    // Room1 has a door at the same path, yet it stays in its start state: the record made in Room0
    // does not reach it.
    EXPECT_EQ(machine(w, "Level/Stage1/Room2/Door", "Door")->activeStateName(), "S_Closed");
    f.load("Room0");
    f.fx.frames(2);
    door = machine(w, "Level/Stage1/Room2/Door", "Door");
    latch = machine(w, "Level/Stage1/Room2/Door/Latch", "Latch");
    EXPECT_EQ(door->activeStateName(), "S_Wide");
    EXPECT_EQ(latch->activeStateName(), "S_Open");

    // Back to the start state: the record keeps the last other state.
    door->sendEvent("Back");
    f.fx.frames(1);
    EXPECT_EQ(game.mJPMSaveManager()->GetSaveState("Stage1/Room2/Door"), "S_Wide");

    // A second run of the game reads the file the scene load wrote.
    f.restart();
    f.load("Room1");
    f.load("Room0");
    f.fx.frames(2);
    EXPECT_EQ(machine(w, "Level/Stage1/Room2/Door", "Door")->activeStateName(), "S_Wide");
}

TEST(MachineStateSave, DeeperMachinesAreRestoredFirst) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    f.load("Room0");
    std::vector<std::string> order;
    eng::World& w = *f.fx.world;
    eng::Fsm* door = machine(w, "Level/Stage1/Room2/Door", "Door");
    eng::Fsm* latch = machine(w, "Level/Stage1/Room2/Door/Latch", "Latch");
    door->setStateChangeListener([&](const std::string&) { order.push_back("door"); });
    latch->setStateChangeListener([&](const std::string&) { order.push_back("latch"); });
    f.fx.frames(1);
    auto& states = *game.mJPmStateManager();
    // Emptied so that UpdateFSMState works on the entries below alone. The order list is not
    // cleared, so the frame above must not have caused a state change.
    states.pmStateList.clear();
    states.AddFSMState(4, door, "S_Open");
    states.AddFSMState(5, latch, "S_Open");
    states.AddFSMState(4, door, "S_Open");  // already there: left alone
    // The latch was added second but has depth 5 against the door's 4, so it goes first. The
    // repeated door entry must not call the listener twice.
    states.UpdateFSMState();
    EXPECT_EQ(order, (std::vector<std::string>{"latch", "door"}));
    // Leaving the scene empties the list.
    Vantor::VTEventManager::SP().ExecuteEvent("ExitCurrentScene");
    EXPECT_TRUE(states.pmStateList.empty());
}

TEST(MachineStateSave, CloseUpsShareOneRecordAcrossScenesOfAChapter) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    Vantor::VTEventManager::SP().ExecuteEvent("E_SelectProj", {1});
    f.load("Room0");
    f.fx.frames(1);
    eng::World& w = *f.fx.world;
    // Unlike the door, the lamp is recorded once for the chapter, so opening it in Room0 also
    // opens it in Room1.
    machine(w, "Lamp", "Lamp")->sendEvent("Go");
    f.fx.frames(1);
    f.load("Room1");
    f.fx.frames(1);
    EXPECT_EQ(machine(w, "Lamp", "Lamp")->activeStateName(), "S_Open");
    // Chapter 0 has its own record.
    Vantor::VTEventManager::SP().ExecuteEvent("E_SelectProj", {0});
    f.load("Room0");
    f.fx.frames(1);
    EXPECT_EQ(machine(w, "Lamp", "Lamp")->activeStateName(), "S_Closed");
    // Resetting chapter 1 forgets it.
    game.ResetProgress(1);
    Vantor::VTEventManager::SP().ExecuteEvent("E_SelectProj", {1});
    f.load("Room1");
    f.fx.frames(1);
    EXPECT_EQ(machine(w, "Lamp", "Lamp")->activeStateName(), "S_Closed");
}

TEST(MachineStateSave, RecordsAndFileForm) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    auto& pm = *game.mJPMSaveManager();
    pm.UpdateObjState("A/B", "S_1");
    pm.UpdateObjState("A/B", "S_2");  // same path: replaced
    pm.UpdateObjState("C", "S_3");
    pm.UpdateFeatureObjState("Lamp", "S_On");
    EXPECT_EQ(pm.GetSaveState("A/B"), "S_2");
    EXPECT_EQ(pm.GetSaveState("Nobody"), "");
    EXPECT_EQ(pm.GetFeatureState("Lamp"), "S_On");
    ASSERT_TRUE(pm.WritePmDataToFile());
    const eng::Json j = eng::Json::parse(Vantor::VTSaveData::SP().ReadData("PmData.Tesk"));
    ASSERT_EQ(j.size(), 3u);
    // Every element names the save point; the progress save carries the same one.
    const std::string gen = eng::Json::parse(Vantor::VTSaveData::SP().ReadData("UserData.Tesk"))
                                .at("saveGeneration")
                                .dump();
    // The dumped text is compared, so the order of the fields counts too. Path records sit under
    // "-1" and the feature record under its own key, both in element 0.
    EXPECT_EQ(
        j[0].dump(),
        R"({"mPmDataDic":{"-1":[{"objName":"A/B","stateName":"S_2"},{"objName":"C","stateName":"S_3"}],)"
        R"("FeatureTag":[{"objName":"Lamp","stateName":"S_On"}]},"generation":)" +
            gen + "}");
    EXPECT_EQ(j[1].dump(), R"({"mPmDataDic":{},"generation":)" + gen + "}");
    std::string why;
    auto back = PMSaveDataFromJson(j.dump(), why);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, pm.mPMSaveDataArray);
    // The array has three elements, so 7 is past its end and must not disturb the others.
    pm.ResetProgress(7);  // outside: nothing
    EXPECT_EQ(pm.GetSaveState("A/B"), "S_2");
}

TEST(MachineStateSave, MachinesWithTheSameShortPathShareOneRecord) {
    flowtest::FlowFixture f;
    f.makeRoot();
    eng::World& w = *f.fx.world;
    f.load("Twins");
    f.fx.frames(1);
    machine(w, "A/Stage1/Room2/Door", "Door")->sendEvent("Go");
    f.fx.frames(1);
    // The twin in the running scene is not moved. Sharing shows on the next load, because both
    // paths shorten to Stage1/Room2/Door.
    EXPECT_EQ(machine(w, "B/Stage1/Room2/Door", "Door")->activeStateName(), "S_Closed");
    f.load("Room0");
    f.load("Twins");
    f.fx.frames(1);
    EXPECT_EQ(machine(w, "A/Stage1/Room2/Door", "Door")->activeStateName(), "S_Open");
    EXPECT_EQ(machine(w, "B/Stage1/Room2/Door", "Door")->activeStateName(), "S_Open");
}
