/*
 * Drives the title, the chapter choice and a level through small JSON scenes written by the tests,
 * and judges them largely by the events they fire. A Recorder keeps the events it is given as
 * lines of name and arguments, in the order fired, so it has to exist before the level opens to
 * hear what the opening fires. A loaded scene gets one frame before a test looks into it.
 * Preferences, platform hooks, FSM globals and the plug-in bridge outlive a single test, so the
 * fixture or the test itself resets them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/app/preferences.h"
#include "engine/fsm/fsm.h"
#include "flow_fixture.h"
#include "game/flow/flow_scenes.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/launch.h"
#include "game/flow/level_scene.h"
#include "game/flow/platform_facades.h"
#include "game/rooms/rooms_types.h"

using namespace Tesk;

namespace {

using flowtest::Recorder;

// A level of `total` stages whose stage-1 object runs `machine` on a click.
std::string levelScene(
    int total, const std::string& machine = R"({"start": "S_Idle", "states": {"S_Idle": {}}})") {
    // The stage count and the machine are pasted into the text as they are, so machine must be a
    // complete JSON object. The camera starts at y 1, and the stage test relies on that y staying.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -10]}, "components": [{"type": "Camera"}]},
      {"name": "Level", "components": [{"type": "LevelScene", "m_TotalStage": )" +
           std::to_string(total) + R"(}]},
      {"name": "Switch", "components": [{"type": "Fsm", "name": "Switch", "machine": )" +
           machine + R"(}]}]})";
}

// Gives a test its own preferences folder and empty platform hooks, both of which are
// process-wide. moreScenes is a piece of JSON for the build list and, as the intro test shows,
// ends in a comma when it is not empty.
struct SceneFlow : flowtest::FlowFixture {
    testkit::TempDir prefsDir;
    explicit SceneFlow(const std::string& moreScenes = "") : FlowFixture(moreScenes) {
        eng::platform::setPersistentDataPath(prefsDir.path());
        // Dropped after the path is set, so that the next use of shared() reads the new folder and
        // not values held from before.
        eng::Preferences::resetShared();
        JPlatformHooks::Get() = {};
    }
    ~SceneFlow() {
        // This body runs before prefsDir is destroyed, so the shared preferences are let go while
        // their folder still exists.
        JPlatformHooks::Get() = {};
        eng::Preferences::resetShared();
        eng::platform::setPersistentDataPath({});
    }
    eng::Object& camera() { return *fx.world->find("Main Camera"); }
    void openLevel(int total, const std::string& machine =
                                  R"({"start": "S_Idle", "states": {"S_Idle": {}}})") {
        fx.content.write("Scenes/Room0.json", levelScene(total, machine));
        fx.world->loadScene("Room0");
        fx.frames(1);
    }
};

}  // namespace

TEST(StageSwitch, ChangeStageMovesTheCameraAndTellsTheHud) {
    // A request with one number is a step from the current stage; with two, the second is the
    // stage itself. Both are clamped to 1..total. The camera moves 8.55 per stage: asking for 5 of
    // 3 gives stage 3 and x = 2 * 8.55 = 17.1. The button event carries the stage counted from 0,
    // or -1 when there is a single stage.
    struct Case {
        int total;
        std::vector<Vantor::VTEventArgs> requests;
        int stage;
        float cameraX;
        const char* lastButtons;
        int updates;
    };
    const std::vector<Case> cases{
        {3, {{0, 5}}, 3, 17.1f, "KLUI_GameUI_UpdateStageBtn 2", 1},          // absolute, clamped
        {3, {{-1}}, 1, 0.0f, "KLUI_GameUI_UpdateStageBtn 0", 1},             // relative, clamped
        {3, {{1}, {1}, {-1}}, 2, 8.55f, "KLUI_GameUI_UpdateStageBtn 1", 3},  // in between
        {1, {{1}}, 1, 0.0f, "KLUI_GameUI_UpdateStageBtn -1", 0},  // one stage: not listened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        SceneFlow f;
        Recorder rec{"KLUI_GameUI_UpdateStageBtn", "E_UpdateStage",
                     "KLUI_GameUI_VisbleStageBtnBox"};
        f.openLevel(c.total);
        EXPECT_EQ(rec.count("KLUI_GameUI_VisbleStageBtnBox true 1"), 1);
        for (auto& args : c.requests)
            Vantor::VTEventManager::SP().ExecuteEvent("ChangeStage", args);
        auto* level = f.fx.world->find("Level")->get<LevelScene>();
        EXPECT_EQ(level->m_CurStage, c.stage);
        EXPECT_NEAR(f.camera().transform().localPosition().x, c.cameraX, 1e-4);
        EXPECT_FLOAT_EQ(f.camera().transform().localPosition().y, 1.0f);  // y and z kept
        if (c.updates) {
            EXPECT_EQ(rec.seen.back(), "E_UpdateStage " + std::to_string(c.stage));
        }
        int updates = 0;
        std::string lastButtons;
        for (auto& s : rec.seen) {
            if (s.rfind("E_UpdateStage", 0) == 0) ++updates;
            if (s.rfind("KLUI_GameUI_UpdateStageBtn", 0) == 0) lastButtons = s;
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(lastButtons, c.lastButtons);
    }
}

TEST(StageSwitch, ARequestThatMovesNothingShowsTheArrowsAgain) {
    SceneFlow f;
    Recorder rec{"KLUI_GameUI_VisbleStageBtnBox"};
    f.openLevel(3);
    ASSERT_EQ(rec.count("KLUI_GameUI_VisbleStageBtnBox true 1"), 1);
    // A step of 0 keeps stage 1, yet the event that shows the arrows must come again. It is
    // expected inside this call, since no frame runs before the check.
    Vantor::VTEventManager::SP().ExecuteEvent("ChangeStage", {0});
    EXPECT_EQ(rec.count("KLUI_GameUI_VisbleStageBtnBox true 1"), 2);
}

TEST(StageSwitch, GlobalStageVariableFollowsAndSetStageActionClamps) {
    SceneFlow f;
    // Types and globals have to be known before the level opens: the scene text names KLSetStage,
    // and the level is expected to write its stage into the variable declared here.
    Tesk::registerRoomsTypes();  // the level actions, KLSetStage among them
    eng::fsmGlobals().declare("KLGlobalCurStage", eng::FsmValue(0));
    f.openLevel(2, R"({"start": "S_Idle", "states": {
        "S_Idle": {"transitions": {"Go": "S_Set"}},
        "S_Set": {"actions": [{"type": "KLSetStage", "Stage": 0}]}}})");
    // Starts at a value no stage has, so a lookup that finds nothing cannot pass for a result.
    int global = -1;
    eng::fsmGlobals().get("KLGlobalCurStage", global);
    EXPECT_EQ(global, 1);
    Vantor::VTEventManager::SP().ExecuteEvent("ChangeStage", {0, 2});
    eng::fsmGlobals().get("KLGlobalCurStage", global);
    EXPECT_EQ(global, 2);
    f.fx.world->find("Switch")->get<eng::Fsm>()->sendEvent("Go");  // stage 0 -> 1
    EXPECT_EQ(f.fx.world->find("Level")->get<LevelScene>()->m_CurStage, 1);
    eng::fsmGlobals().get("KLGlobalCurStage", global);
    EXPECT_EQ(global, 1);
    eng::fsmGlobals().clear();
}

TEST(LevelSceneLife, HintTimerAndPanelsAroundTheLevel) {
    SceneFlow f;
    Recorder rec{"E_TipUIAnim", "VTUIShow", "VTUIDestory"};
    f.openLevel(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"VTUIShow 1", "VTUIShow 2"}));
    // At 60 frames a second this is 30 s, half the time to the hint. Leaving then must fire the
    // hide event and destroy both panels, and the hint must not have been shown.
    f.fx.frames(60 * 30);
    f.fx.world->loadScene("Room1");  // left before 60 s
    f.fx.frames(1);
    EXPECT_EQ(rec.count("E_TipUIAnim false"), 1);
    EXPECT_EQ(rec.count("E_TipUIAnim true"), 0);
    EXPECT_EQ(rec.count("VTUIDestory 1"), 1);
    EXPECT_EQ(rec.count("VTUIDestory 2"), 1);

    rec.seen.clear();
    f.openLevel(1);
    f.fx.frames(60 * 61);
    EXPECT_EQ(rec.count("E_TipUIAnim true"), 1);
}

TEST(ScreenFade, FsmActionDarkensSendsItsEventAndGivesInputBack) {
    SceneFlow f;
    Recorder rec{"GameTouchBan"};
    f.openLevel(1, R"({"start": "S_Idle", "states": {
        "S_Idle": {"transitions": {"Go": "S_Fade"}},
        "S_Fade": {"actions": [{"type": "JScreenFadeFSM", "Event": "Dark"}], "transitions": {"Dark": "S_Dark"}},
        "S_Dark": {}}})");
    eng::Fsm* fsm = f.fx.world->find("Switch")->get<eng::Fsm>();
    fsm->sendEvent("Go");
    EXPECT_EQ(rec.seen, std::vector<std::string>{"GameTouchBan false"});
    // 60 frames make a second: 50 frames are 0.83 s, before the 0.9 s at which the event is sent;
    // 10 more make 1.0 s. Another 50 make 1.83 s, past the 1.7 s at which input comes back. In
    // GameTouchBan, false takes input away and true returns it.
    f.fx.frames(50);
    EXPECT_EQ(fsm->activeStateName(), "S_Fade");
    f.fx.frames(10);  // past 0.9 s
    EXPECT_EQ(fsm->activeStateName(), "S_Dark");
    f.fx.frames(50);  // past 1.7 s
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"GameTouchBan false", "GameTouchBan true"}));
}

TEST(SceneFlowScripts, GuidIsRandomVersion4) {
    // xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx, lower-case hex
    auto wellFormed = [](const std::string& g) {
        // Checked first, because the indices 14 and 19 below need a text that long.
        if (g.size() != 36) return false;
        for (size_t i = 0; i < g.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash != (g[i] == '-')) return false;
            if (!dash &&
                !(std::isdigit(static_cast<unsigned char>(g[i])) || (g[i] >= 'a' && g[i] <= 'f')))
                return false;
        }
        return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string g = NewGuidText();
        EXPECT_TRUE(wellFormed(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(SceneFlowScripts, ChapterLocksNeedAWatchedVideo) {
    SceneFlow f;
    f.fx.content.write("Scenes/Room0.json", R"({"objects": [
      {"name": "Cards", "children": [{"name": "Part2", "children": [{"name": "Lock"}]},
                                     {"name": "Part3", "active": false, "children": [{"name": "Lock"}]}]},
      {"name": "Stage", "components": [{"type": "UnlockChapter", "chapter2Trans": "Cards/Part2",
        "lock2Trans": "Cards/Part2/Lock", "chapter3Trans": "Cards/Part3", "lock3Trans": "Cards/Part3/Lock"}]}]})");
    f.fx.world->loadScene("Room0");
    f.fx.frames(1);
    auto* unlock = f.fx.world->find("Stage")->get<UnlockChapter>();
    // Both locks are named Lock, so the full path is needed. An opened lock is not removed but
    // scaled to 0, which is what the checks look at.
    eng::Object* lock3 = f.fx.world->activeScene()->find("Cards/Part3/Lock");
    auto& prefs = eng::Preferences::shared();

    unlock->OnUnlockClick3();  // no advertising service: a message box, nothing unlocked
    EXPECT_FALSE(prefs.has(JPrefKeys::isUnlockPart3));
    EXPECT_FLOAT_EQ(lock3->transform().localScale().x, 1.0f);

    {
        // The service is installed for this block alone. With it the click earns the unlock before
        // it returns, so the flag can be read right after.
        flowtest::AdsInstalled paying;
        unlock->OnUnlockClick3();
    }
    EXPECT_EQ(prefs.getInt(JPrefKeys::isUnlockPart3), 1);
    EXPECT_TRUE(f.fx.world->find("Cards/Part3")->activeSelf());
    EXPECT_FLOAT_EQ(lock3->transform().localScale().x, 0.0f);
    EXPECT_FALSE(prefs.has(JPrefKeys::isUnlockPart2));

    // Entering again reads the stored flag.
    f.fx.world->loadScene("Room0");
    f.fx.frames(1);
    // Looked up again, because lock3 points into the scene that the reload replaced.
    EXPECT_FLOAT_EQ(f.fx.world->activeScene()->find("Cards/Part3/Lock")->transform().localScale().x,
                    0.0f);
    EXPECT_FLOAT_EQ(f.fx.world->activeScene()->find("Cards/Part2/Lock")->transform().localScale().x,
                    1.0f);
}

TEST(SceneFlowScripts, SoundSwitchSavesTheSettingAndSetsBothVolumes) {
    SceneFlow f;
    std::vector<std::pair<int, int>> volumes;
    JGameHooks::Get().setVolumes = [&](int m, int e) { volumes.emplace_back(m, e); };
    JGloamGame& game = f.makeRoot();
    volumes.clear();
    f.fx.content.write(
        "Scenes/Room0.json",
        R"({"objects": [{"name": "Welcome", "components": [{"type": "Welcome", "soundTogglePath": ""}]}]})");
    f.fx.world->loadScene("Room0");
    f.fx.frames(1);
    auto* welcome = f.fx.world->find("Welcome")->get<Welcome>();
    // Here true means silence: it saves volume 0 and sets both volumes to 0, while false brings
    // back 60.
    welcome->onClickSound(true);
    EXPECT_TRUE(game.mJGameSaveDataManager()->IsSound());
    EXPECT_EQ(game.mJGameSaveDataManager()->SoundVolume(), 0);
    welcome->onClickSound(false);
    EXPECT_FALSE(game.mJGameSaveDataManager()->IsSound());
    EXPECT_EQ(game.mJGameSaveDataManager()->SoundVolume(), 60);
    EXPECT_EQ(volumes, (std::vector<std::pair<int, int>>{{0, 0}, {60, 60}}));
    // The identifier was made once and kept.
    const std::string uuid = eng::Preferences::shared().getString(JPrefKeys::UserUUID);
    EXPECT_EQ(uuid.size(), 36u);
}

TEST(SceneFlowScripts, ChapterThreeFirstGoesToItsIntroOnlyWhenItCanLoad) {
    // One row per state of the build list; firstTap lists the events in order, and chapter 3 has
    // index 2. With the intro in the list the tap selects the chapter, loads the intro and clears
    // isFristEnter. Without it the tap goes on to saved level 0 and the flag stays set.
    struct Case {
        bool introBuilt;
        std::vector<std::string> firstTap;  // what the first tap fires
        bool flagAfter;
    };
    const Case cases[] = {
        // the intro loads with chapter 3 selected: its dialog is in that chapter's tables
        {true, {"E_SelectProj 2"}, false},
        {false, {"E_SelectProj 2", "E_ChangeScene 0"}, true},  // flag kept for the intro
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.introBuilt ? "intro built" : "intro not built");
        SceneFlow f(c.introBuilt ? R"({"name": "Level2_0", "path": "Scenes/Level2_0"},)" : "");
        // The scene file is there in both cases, so the build list alone decides whether the intro
        // loads.
        f.fx.content.write("Scenes/Level2_0.json",
                           R"({"objects": [{"name": "Intro", "components": []}]})");
        JGloamGame& game = f.makeRoot();
        Recorder rec{"E_SelectProj", "E_ChangeScene"};
        StageScene stage;
        ASSERT_TRUE(game.GetGameLevelData().isFristEnter);
        testkit::LogCapture log;
        stage.OnClickPart3();
        f.fx.frames(1);
        EXPECT_EQ(rec.seen, c.firstTap);
        EXPECT_EQ(game.GetGameLevelData().isFristEnter, c.flagAfter);
        EXPECT_EQ(f.fx.world->find("Intro") != nullptr, c.introBuilt);
        EXPECT_EQ(log.contains("'Level2_0' is not in the build list"), !c.introBuilt);
        // Later taps select the chapter and go to its saved level.
        if (c.introBuilt) {
            stage.OnClickPart3();
            EXPECT_EQ(rec.seen, (std::vector<std::string>{"E_SelectProj 2", "E_SelectProj 2",
                                                          "E_ChangeScene 0"}));
        }
    }
}

TEST(SceneFlowScripts, LaunchRegistersPanelControllersInItsOrder) {
    // The order is not numeric: 7 comes before 6 and 10 before 9, so sorting the list would fail
    // here.
    EXPECT_EQ(Launch::PanelOrder(), (std::vector<int>{1, 2, 7, 6, 10, 9, 11, 12, 14, 15, 16}));
}

TEST(SceneFlowScripts, TitleChecksTheIdentifierOncePerProcessAndRenewsItOnNotice) {
    SceneFlow f;
    std::vector<std::string> checks;
    // Set after SceneFlow is built, because its constructor empties these hooks.
    JPlatformHooks::Get().callCustomMethod = [&](const std::string& sdk, const std::string& method,
                                                 const std::vector<std::string>& args) {
        checks.push_back(sdk + "." + method + "(" + (args.empty() ? "" : args[0]) + ")");
    };
    f.makeRoot();
    f.fx.content.write(
        "Scenes/Room0.json",
        R"({"objects": [{"name": "Welcome", "components": [{"type": "Welcome"}]}]})");
    // Static, so an earlier test that entered the title may have left it false; the check would
    // then not run.
    Welcome::isFirst = true;
    f.fx.world->loadScene("Room0");
    f.fx.frames(1);
    auto& prefs = eng::Preferences::shared();
    const std::string first = prefs.getString(JPrefKeys::UserUUID);
    ASSERT_EQ(checks, std::vector<std::string>{"Tap.CheckRealNameInfoByUUID(" + first + ")"});

    // Entering the title again: no second check, the same identifier.
    f.fx.world->loadScene("Room0");
    f.fx.frames(1);
    EXPECT_EQ(checks.size(), 1u);

    // The plug-in's notice only sets a flag; the next frame renews and checks.
    KLPluginBridge::SP().Dispatch("ChangeUserUUID");
    EXPECT_EQ(checks.size(), 1u);
    f.fx.frames(1);
    const std::string renewed = prefs.getString(JPrefKeys::UserUUID);
    EXPECT_NE(renewed, first);
    EXPECT_EQ(checks.back(), "Tap.CheckRealNameInfoByUUID(" + renewed + ")");
    KLPluginBridge::SP().Reset();
}
