/*
 * Checks the root object of the game: how it builds its managers, and how it answers events for
 * scene changes, chapter selection, going to the background and the scene tip. Hooks and starting
 * state are set first, then makeRoot builds the root, then events go through the shared event
 * manager. Nothing timed moves until frames are run, at 60 to the second. JSceneFade is also
 * stepped by hand without a root, which pins down the times the scene change test relies on.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "flow_fixture.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/j_scene_manager.h"
#include "game/flow/level_manager.h"

using namespace Tesk;

namespace {
using flowtest::Recorder;
}  // namespace

TEST(GameRoot, ManagersAreBuiltInOrderThroughTheHooks) {
    flowtest::FlowFixture f;
    std::vector<std::string> order;
    // The name is recorded in the constructor, so the list shows the order of construction.
    struct Named : JManagerBase {
        Named(JGloamGame* g, std::vector<std::string>& o, const char* n) : JManagerBase(g) {
            o.push_back(n);
        }
    };
    // The hooks must be in place before makeRoot, because the managers are created inside that
    // call.
    auto& hooks = JGameHooks::Get();
    hooks.createPropsFeatureManager = [&](JGloamGame* g) {
        return std::make_unique<Named>(g, order, "props");
    };
    hooks.createPushAnswerManager = [&](JGloamGame* g) {
        return std::make_unique<Named>(g, order, "answer");
    };
    // The checks inside the factories run while the root is half built: audio may already use the
    // scene name manager, and coins may already use audio.
    hooks.createAudioManager = [&](JGloamGame* g) {
        EXPECT_NE(g->mJGotoSceneNameManager(), nullptr);
        return std::make_unique<Named>(g, order, "audio");
    };
    hooks.createCoinManager = [&](JGloamGame* g) {
        EXPECT_NE(g->mJAudioManager(), nullptr);
        return std::make_unique<Named>(g, order, "coin");
    };
    AnswerData* fed = nullptr;
    hooks.updateAnswerData = [&](AnswerData& a) { fed = &a; };
    JGloamGame& game = f.makeRoot();
    EXPECT_EQ(order, (std::vector<std::string>{"props", "answer", "audio", "coin"}));
    EXPECT_EQ(JGloamGame::Instance(), &game);
    // Comparing addresses shows that the hook gets the current chapter's own answer data, so
    // changes made through it reach the save.
    EXPECT_EQ(fed, &game.mJGameSaveDataManager()->mCurProjData->answerData);
    EXPECT_EQ(game.mJAudioManager()->mJGloamGame, &game);
}

TEST(GameRoot, SceneChangeFadesLoadsRemembersAndOpensTheDialog) {
    flowtest::FlowFixture f;
    flowtest::AdsInstalled installed;
    // The level manager is shared, so the level is cleared here; otherwise a leftover 12 could
    // satisfy the check further down.
    LevelManager::SP().SetCurLevelVo({});
    JGloamGame& game = f.makeRoot();
    Recorder rec{"GameTouchBan", "E_ShowDialog"};
    auto& bus = Vantor::VTEventManager::SP();
    bus.ExecuteEvent("E_ChangeScene", {12, 305});
    bus.ExecuteEvent("E_ChangeScene", {1});  // while fading: dropped
    EXPECT_TRUE(game.mSceneManager()->IsFadeScene());
    f.fx.frames(50);  // 0.83 s: still dark
    EXPECT_EQ(f.fx.world->activeScene()->name(), "Boot");
    f.fx.frames(10);  // past 0.9 s
    EXPECT_EQ(f.fx.world->activeScene()->name(), "Room1");
    EXPECT_EQ(game.mJGameSaveDataManager()->SceneID(), 12);
    EXPECT_EQ(LevelManager::SP().CurLevelVo().ID, 12);  // the level manager knows it
    EXPECT_EQ(installed.ads->interstitials, 1);
    // Input is banned at the start and allowed again before the dialog opens. A dropped request
    // must announce nothing, or a second "GameTouchBan false" would appear here.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"GameTouchBan false", "GameTouchBan true",
                                                  "E_ShowDialog 305"}));
    f.fx.frames(60);
    EXPECT_FALSE(game.mSceneManager()->IsFadeScene());
    EXPECT_FLOAT_EQ(game.mSceneManager()->mSceneFade.colorLerp.a, 0.0f);

    // Unknown level: input allowed again, nothing loaded or saved.
    bus.ExecuteEvent("E_ChangeScene", {99});
    f.fx.frames(60);
    EXPECT_EQ(f.fx.world->activeScene()->name(), "Room1");
    EXPECT_EQ(game.mJGameSaveDataManager()->SceneID(), 12);
    // The last entry was the dialog until now, so this one must come from the refused request.
    EXPECT_EQ(rec.seen.back(), "GameTouchBan true");
}

TEST(GameRoot, ChapterSelectionAndBackground) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    auto& bus = Vantor::VTEventManager::SP();
    auto& save = *game.mJGameSaveDataManager();
    save.mGameSaveData.datas[2].propDic.Set("1001", 3);
    // The order of the cases matters: 3 and -1 are refused and leave chapter 2 from the first case
    // selected. Clamping would turn -1 into 0 and fail.
    struct Case {
        int index, expected;
    } cases[] = {{2, 2}, {3, 2}, {-1, 2}, {1, 1}};
    for (auto& c : cases) {
        bus.ExecuteEvent("E_SelectProj", {c.index});
        EXPECT_EQ(game.partIndex, c.expected);
        EXPECT_EQ(game.mJConfigsManager()->mCurIndex, c.expected);
        EXPECT_EQ(save.mCurProjData, &save.mGameSaveData.datas[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(game.mJPMSaveManager()->mCurIndex, c.expected);
    }
    // The loop ended on chapter 1, so chapter 2 is selected again to get the bag filled at the
    // top, whose text key "1001" is then found as the number 1001.
    bus.ExecuteEvent("E_SelectProj", {2});
    ASSERT_EQ(game.GetPropVoDic().size(), 1u);
    EXPECT_TRUE(game.HasDJ(1001));
    EXPECT_FALSE(game.HasDJ(1003));

    // The home key writes both files.
    std::filesystem::remove(f.data.path() / "UserData.Tesk");
    std::filesystem::remove(f.data.path() / "PmData.Tesk");
    // Both files were just removed and no frame runs before the checks, so the event itself must
    // write them.
    bus.ExecuteEvent("Application_EnterBackground");
    EXPECT_TRUE(std::filesystem::exists(f.data.path() / "UserData.Tesk"));
    EXPECT_TRUE(std::filesystem::exists(f.data.path() / "PmData.Tesk"));
}

TEST(GameRoot, CoinPopUpText) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    struct Case {
        eng::platform::SystemLanguage language;
        int count;
        const char* text;
    } cases[] = {
        {eng::platform::SystemLanguage::English, 3, "Got 3 coins, 3 in all"},
        {eng::platform::SystemLanguage::English, 12, "Got 12 coins, 12 in all"},
        {eng::platform::SystemLanguage::Japanese, 5, "5"},  // Korean fallback
    };
    for (auto& c : cases) {
        // The language changes after the root is built, so the text has to be chosen on each call.
        eng::platform::setSystemLanguageOverride(c.language);
        PopUpArg arg = game.GetCoinPop(c.count);
        EXPECT_EQ(arg.str, c.text);
        EXPECT_EQ(arg.type, JPopUpType::CenterPanel);
    }
}

TEST(GameRoot, SceneFadeTimeline) {
    JSceneFade fade;
    int mid = 0, end = 0;
    fade.waitStageCallBack = [&] { ++mid; };
    fade.waitEndCallBack = [&] { ++end; };
    fade.UpdateFunc(0.5f);
    EXPECT_EQ(fade.colorLerp.a, 0.0f) << "idle until started";
    fade.StartFunc();
    // Half dark after 0.4 s. At 0.85 s in total the middle callback still has to wait; it comes at
    // the step that passes 0.9 s.
    fade.UpdateFunc(0.4f);
    EXPECT_NEAR(fade.colorLerp.a, 0.5f, 1e-5);
    fade.UpdateFunc(0.45f);
    EXPECT_EQ(mid, 0);
    fade.UpdateFunc(0.1f);  // 0.95 s
    EXPECT_EQ(mid, 1);
    EXPECT_TRUE(fade.isFlip);
    // The way back is timed from the step that flipped, not from 0.9 s: 0.4 s after it the alpha
    // is exactly half again, and 0.85 s after it the end callback has run.
    fade.UpdateFunc(0.4f);
    EXPECT_NEAR(fade.colorLerp.a, 0.5f, 1e-5);
    fade.UpdateFunc(0.45f);
    EXPECT_EQ(end, 1);
    EXPECT_FALSE(fade.IsFadeScene());
    EXPECT_TRUE(static_cast<bool>(fade.waitStageCallBack)) << "callbacks stay set";
}

TEST(GameRoot, SceneTipHidesWhenAFingerOrTheMouseLetsGo) {
    for (bool mouse : {false, true}) {
        flowtest::FlowFixture f;
        // Events reach input in a frame's input phase, through the pump.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        auto& pump = f.fx.world->addSystem<eng::EventPump>();
        eng::Input& in = f.fx.world->addSystem<eng::Input>();
        pump.events.connect([&in](const SDL_Event& e) { in.handleEvent(e); });
        JGloamGame& game = f.makeRoot();
        Vantor::VTEventManager::SP().ExecuteEvent("E_LoadSceneTip", {true});
        // The tip appears 0.1 s after the event, which is 6 frames; 8 leave a margin.
        f.fx.frames(8);
        ASSERT_TRUE(game.mJGotoSceneNameManager()->isShowTip);
        auto send = [&](bool down) {
            SDL_Event e{};
            if (mouse) {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
            } else {
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                // Press and release carry the same finger id, so they count as one touch.
                e.tfinger.fingerId = 7;
            }
            // SDL copies the event into its queue, so the local may go out of scope.
            SDL_PushEvent(&e);
        };
        send(true);
        // A press alone must not hide the tip, even when held over several frames.
        f.fx.frames(2);
        EXPECT_TRUE(game.mJGotoSceneNameManager()->isShowTip) << "held: " << mouse;
        send(false);
        f.fx.frames(1);
        EXPECT_FALSE(game.mJGotoSceneNameManager()->isShowTip) << "let go: " << mouse;
        // SDL counts subsystem starts, so each pass gives back the one it took.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

TEST(GameRoot, SceneTipHidesOnTheNextFinishedTouchOnly) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    Vantor::VTEventManager::SP().ExecuteEvent("E_LoadSceneTip", {true});
    EXPECT_FALSE(game.mJGotoSceneNameManager()->isShowTip) << "shown 0.1 s later";
    f.fx.frames(8);
    EXPECT_TRUE(game.mJGotoSceneNameManager()->isShowTip);
    f.fx.frames(5);  // no touch: stays
    EXPECT_TRUE(game.mJGotoSceneNameManager()->isShowTip);
    // Recording starts after the tip is shown, so only the event that hides it is in the list.
    Recorder rec{"E_LoadSceneTip"};
    game.mJGotoSceneNameManager()->UnSelectSceneTip();
    EXPECT_FALSE(game.mJGotoSceneNameManager()->isShowTip);
    EXPECT_EQ(rec.seen, std::vector<std::string>{"E_LoadSceneTip false"});
}
