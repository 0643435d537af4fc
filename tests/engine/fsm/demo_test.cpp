// The shipped demo: a door that opens after two clicks.
#include "engine/engine.h"
#include "engine/fsm/fsm_click.h"
#include "engine/fsm/fsm_report.h"
#include "fsm_fixture.h"

namespace {

TEST(FsmDemo, DoorOpensAfterTwoClicks) {
    fsmtest::registerOnce();
    eng::registerEngineTypes();  // the scene also carries a collider and an input module
    eng::fsmGlobals().clear();
    eng::World w;  // the shipped content
    testkit::LogCapture cap;
    ASSERT_TRUE(w.loadScene("FsmDemo"));
    EXPECT_EQ(cap.count(eng::LogLevel::Error), 0u);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) w.runFrame(1.0f / 60);
    };
    frames(1);
    eng::Object* door = w.find("Room/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(eng::fsmInState(*door, "Door", "S_Closed"));
    // What the input module will send on a click.
    door->sendMessage("OnClick");
    frames(10);
    EXPECT_TRUE(eng::fsmInState(*door, "Door", "S_Closed"));
    EXPECT_FALSE(door->findChild("Light")->activeSelf());
    door->sendMessage("OnClick");
    EXPECT_TRUE(eng::fsmInState(*door, "Door", "S_Opening"));
    EXPECT_TRUE(door->findChild("Light")->activeSelf());
    frames(31);
    EXPECT_TRUE(eng::fsmInState(*door, "Door", "S_Open"));
    EXPECT_NEAR(door->findChild("Panel")->transform().localPosition().x, 1.2f, 1e-5);
    int opened = 0;
    EXPECT_TRUE(eng::fsmGlobals().get("FsmDemoDoorsOpened", opened));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(cap.contains("Room/Door [Door: S_Open] the door is open"));
    EXPECT_EQ(eng::fsmReport(w), "Room/Door [Door]: S_Open\n");
}

}  // namespace
