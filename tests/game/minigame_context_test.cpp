// Puzzle contexts in a scene with the game root: records from the chapter's
// table, states saved in the progress and found again on the next start,
// reports to the machine beside the context, the add-ons, drivers, the pool
// and the growing line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/prefab.h"
#include "engine/fsm/fsm.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/render/sprite.h"
#include "engine/replay/conditions.h"
#include "engine/render/sprite_renderer.h"
#include "flow_fixture.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/minigames/addtions/cut_obj_anim_com.h"
#include "game/minigames/addtions/game_play_addition_point_line.h"
#include "game/minigames/addtions/game_play_additon_order_show.h"
#include "game/minigames/addtions/game_play_additon_show_hide_delay.h"
#include "game/minigames/addtions/game_play_additon_toggle.h"
#include "game/minigames/addtions/game_play_addtion_text_input.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/core/i_game_play.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/core/minigame_types.h"
#include "game/minigames/drivers/game_play_lv6_ctrl.h"
#include "game/minigames/drivers/j_exchange_com.h"
#include "game/minigames/drivers/j_slide_angle.h"
#include "game/minigames/pool/j_game_object_pools.h"

using namespace Tesk;

namespace {

// A text label for the pad's display and the dial readings.
class Label : public eng::Component, public eng::TextHolder {
public:
    std::string text;
    const std::string& heldText() const override { return text; }
    void setHeldText(std::string t) override { text = std::move(t); }
};

// Game root with the puzzle types, a chapter table, a shared machine and a line prefab. The types
// are registered and the files written before makeRoot, so both are in place when the root and
// later the scenes need them.
struct MiniFixture : flowtest::FlowFixture {
    MiniFixture() {
        registerMiniGameTypes();
        eng::Types::add<Label>("TestLabel");
        // Records 1, 3, 4 and 6 have IsCheckATime and are judged after every change; the others
        // wait for an explicit judge. Record 5 is there to be refused for its AnswerTypeCount of
        // 0. In record 8 the split at 2 cuts the answer array into [1, 1] and [0, 3], two separate
        // answers.
        fx.content.write("Configs/MTAnswerCfg0.json", R"([
          {"ID": 1, "InitIntArray": [0, 0, 0], "AnswerIntArray": [3, 5, 0], "AnswerTypeCount": 10, "IsCheckATime": true},
          {"ID": 2, "AnswerIntArray": [1, 8, 7, 4]},
          {"ID": 3, "AnswerIntArray": [2, 0, 3], "IsCheckATime": true},
          {"ID": 4, "InitIntArray": [2, 0, 1], "AnswerIntArray": [0, 1, 2], "IsCheckATime": true},
          {"ID": 5, "InitIntArray": [0], "AnswerIntArray": [1], "AnswerTypeCount": 0},
          {"ID": 6, "AnswerIntArray": [0, 2, 1], "IsCheckATime": true},
          {"ID": 7, "InitIntArray": [0, 0], "AnswerIntArray": [1, 3], "AnswerTypeCount": 4},
          {"ID": 8, "InitIntArray": [0, 0], "AnswerIntArray": [1, 1, 0, 3], "SplitIntArray": [2], "AnswerTypeCount": 4}])");
        // S_Lose falls back to S_Play by itself on the next frame, so a test has to read it before
        // running frames. S_Win and S_Win0 have no way out, so a win stays readable.
        fx.content.write("Machines/Puzzle.json", R"({"start": "S_Play", "states": {
            "S_Play": {}, "S_Win": {}, "S_Win0": {}, "S_Lose": {"actions": [{"type": "NextFrameEvent", "event": "Again"}],
                                                    "transitions": {"Again": "S_Play"}}}})");
        fx.content.write("Prefabs/Line.json", R"({"name": "Line", "components": [
            {"type": "SpriteRenderer", "drawMode": 1, "size": [1, 0.1]}, {"type": "PointLineCom"}]})");
        makeRoot();
    }

    // Loads Room1 with these root objects and lets every component start.
    eng::Scene& scene(const std::string& objects) {
        // The file is overwritten on each call, so a test can load a changed scene under the same
        // name. The text follows the camera after a comma and may hold several objects, separated
        // by commas. Pointers taken from the scene before must be fetched again.
        fx.content.write("Scenes/Room1.json", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographicSize": 5.68}, {"type": "Physics2DRaycaster"}]},)" +
                                                  objects + "]}");
        load("Room1");
        fx.frames(2);
        return *fx.world->activeScene();
    }
    // Inactive objects too.
    eng::Object* find(const std::string& path) { return eng::replay_conditions::findAny(*fx.world, path); }
    // Null when the object or the component is missing. The lookup is done anew on each call, so
    // it keeps working after a scene change or a restart.
    template <class T>
    T* at(const std::string& path) {
        eng::Object* o = find(path);
        return o ? o->get<T>() : nullptr;
    }
    std::string state(const std::string& path) {
        eng::Fsm* m = eng::Fsm::find(*find(path), "");
        return m ? m->activeStateName() : "";
    }
    void tap(const std::string& cell) {
        at<JGamePlayCell>(cell)->onPointerClick(pointer);
    }
    // {999} stands for no entry at all. That has to differ from an empty entry, which a reset or a
    // lost row leaves behind.
    std::vector<int> saved(int id) {
        const auto* s = game->mJGameSaveDataManager()->GetPuzzleData(id);
        return s ? *s : std::vector<int>{999};
    }
    eng::PointerEventData pointer;
};

// Three dials, each with an up cell turning its wheel 36 degrees a step.
const char* kDials = R"(
  {"name": "Lock", "components": [{"type": "JGamePlayContext", "playType": 0, "mtIndex": 1},
                                  {"type": "Fsm", "name": "Lock", "machine": "Machines/Puzzle"}],
   "children": [
    {"name": "Wheel0", "components": [{"type": "GamePlayAddtion_Trans", "value": 36}]},
    {"name": "Wheel1", "components": [{"type": "GamePlayAddtion_Trans", "value": 36}]},
    {"name": "Wheel2", "components": [{"type": "GamePlayAddtion_Trans", "value": 36}]},
    {"name": "Up0", "components": [{"type": "JGamePlayCell", "index": 0, "isUp": true, "gamePlayAddtion": "Lock/Wheel0"}]},
    {"name": "Up1", "components": [{"type": "JGamePlayCell", "index": 1, "isUp": true, "gamePlayAddtion": "Lock/Wheel1"}]},
    {"name": "Down2", "components": [{"type": "JGamePlayCell", "index": 2, "gamePlayAddtion": "Lock/Wheel2"}]}]})";

// Degrees around z, read between 0 and 360: a wheel turned one step down from 0 gives 324, not
// -36.
float wheel(MiniFixture& f, int i) {
    return f.find("Lock/Wheel" + std::to_string(i))->transform().rotation().z;
}

}  // namespace

TEST(MiniGameContext, DialsReportEveryStepSaveAndComeBackAsLeft) {
    MiniFixture f;
    f.scene(kDials);
    f.tap("Lock/Up0");
    EXPECT_EQ(f.state("Lock"), "S_Lose");  // judged every step
    EXPECT_EQ(f.saved(1), (std::vector<int>{1, 0, 0}));
    EXPECT_NEAR(wheel(f, 0), 36, 1e-3);
    f.fx.frames(2);
    EXPECT_EQ(f.state("Lock"), "S_Play");
    f.tap("Lock/Down2");  // 0 down -> 9
    EXPECT_NEAR(wheel(f, 2), 324, 1e-3);

    // Left half done: the next start finds the dials as they were.
    f.restart();
    f.scene(kDials);
    // Both the values and the wheels must come back: the 9 saved for the third dial turns its
    // wheel to 9 x 36 = 324 without a tap.
    EXPECT_EQ(f.at<JGamePlayContext>("Lock")->mGamePlay->GetState(), (std::vector<int>{1, 0, 9}));
    EXPECT_NEAR(wheel(f, 0), 36, 1e-3);
    EXPECT_NEAR(wheel(f, 2), 324, 1e-3);

    // From [1, 0, 9] two steps up give 3, five give 5, and eight down lead from 9 to 1. That is
    // one short of the answer [3, 5, 0], which leaves the win to the single tap after it.
    for (int i = 0; i < 2; ++i) f.tap("Lock/Up0");
    for (int i = 0; i < 5; ++i) f.tap("Lock/Up1");
    for (int i = 0; i < 8; ++i) f.tap("Lock/Down2");
    EXPECT_EQ(f.saved(1), (std::vector<int>{3, 5, 1}));
    f.tap("Lock/Down2");
    EXPECT_EQ(f.state("Lock"), "S_Win");
    EXPECT_NEAR(wheel(f, 2), 0, 1e-3);
    // Won: no input, no more reports, the saved state stays the answer.
    f.tap("Lock/Up0");
    EXPECT_EQ(f.saved(1), (std::vector<int>{3, 5, 0}));
    EXPECT_EQ(f.state("Lock"), "S_Win");
}

TEST(MiniGameContext, SavedStatesThatDoNotFitAndResets) {
    MiniFixture f;
    auto* save = f.game->mJGameSaveDataManager();
    save->SetPuzzleData(1, {4, 4});  // saved before the record grew a dial
    {
        testkit::LogCapture log;
        f.scene(kDials);
        EXPECT_TRUE(log.contains("does not fit its record")) << log.lines().size();
    }
    auto* lock = f.at<JGamePlayContext>("Lock");
    // The two saved values are dropped as a whole, not filled up to [4, 4, 0].
    EXPECT_EQ(lock->mGamePlay->GetState(), (std::vector<int>{0, 0, 0}));
    EXPECT_NEAR(wheel(f, 0), 0, 1e-3);
    f.tap("Lock/Up1");
    EXPECT_EQ(f.saved(1), (std::vector<int>{0, 1, 0}));

    // A reset leaves an empty entry: the next start begins from the record.
    lock->ResetFunc();
    ASSERT_NE(save->GetPuzzleData(1), nullptr);
    EXPECT_TRUE(save->GetPuzzleData(1)->empty());
    f.scene(kDials);
    EXPECT_EQ(f.at<JGamePlayContext>("Lock")->mGamePlay->GetState(), (std::vector<int>{0, 0, 0}));

    // Without isSaveSchedule nothing is read or written and add-ons start at 0.
    save->SetPuzzleData(1, {2, 2, 2});
    std::string unsaved = kDials;
    // 12 is the length of the text "mtIndex": 1, so exactly that pair is exchanged and the rest of
    // the scene stays as it is.
    unsaved.replace(unsaved.find("\"mtIndex\": 1"), 12, "\"mtIndex\": 1, \"isSaveSchedule\": false");
    f.scene(unsaved);
    EXPECT_EQ(f.at<JGamePlayContext>("Lock")->mGamePlay->GetState(), (std::vector<int>{0, 0, 0}));
    f.tap("Lock/Up0");
    EXPECT_EQ(f.saved(1), (std::vector<int>{2, 2, 2}));
}

// 99 is not in the table and 5 is refused for its AnswerTypeCount. Either way the context goes
// inert instead of failing: a tap, a judge and a reset are ignored, so the machine gets no report
// and no entry is saved.
TEST(MiniGameContext, MissingAndRefusedRecordsLeaveThePuzzleInert) {
    MiniFixture f;
    for (const char* id : {"99", "5"}) {
        testkit::LogCapture log;
        std::string s = kDials;
        s.replace(s.find("\"mtIndex\": 1"), 12, std::string("\"mtIndex\": ") + id);
        f.scene(s);
        EXPECT_TRUE(log.contains(std::string(id) == "99" ? "\u8c1c\u9898\u4e0d\u5b58\u5728:99"
                                                        : "AnswerTypeCount 0"))
            << id;
        auto* c = f.at<JGamePlayContext>("Lock");
        EXPECT_TRUE(c->IsInert());
        f.tap("Lock/Up0");
        c->JudgeFunc();
        c->ResetFunc();
        EXPECT_EQ(f.state("Lock"), "S_Play");
        EXPECT_EQ(f.saved(std::stoi(id)), (std::vector<int>{999}));  // nothing saved
    }
}

TEST(MiniGameContext, ASkipBoughtWithCoinsClosesThePuzzle) {
    MiniFixture f;
    f.scene(kDials);
    // One message does both: the machine goes to S_Win and the context counts as won, so the tap
    // after it saves nothing.
    f.find("Lock")->sendMessage("SetState", std::string("S_Win"));
    EXPECT_EQ(f.state("Lock"), "S_Win");
    EXPECT_TRUE(f.at<JGamePlayContext>("Lock")->IsWon());
    f.tap("Lock/Up0");
    EXPECT_EQ(f.saved(1), (std::vector<int>{999}));
}

namespace {
// A code pad: ten digit keys, delete (-1) and enter (11), one display.
std::string pad() {
    std::string keys;
    // Each entry starts with a comma because the display stands before the keys. The name is made
    // from the index, so delete is Pad/Key-1 and enter is Pad/Key11.
    for (int k : {1, 4, 7, 8, -1, 11})
        keys += R"(,{"name": "Key)" + std::to_string(k) + R"(", "components": [{"type": "JGamePlayCell", "index": )" +
                std::to_string(k) + R"(, "gamePlayAddtion": "Pad/Display"}]})";
    // Record 2 is not judged at every change, so the digits count once enter is pressed. The
    // display is given length 6 while the answer has four digits, so the stop after four comes
    // from the puzzle and not from that length.
    return R"({"name": "Pad", "components": [{"type": "JGamePlayContext", "playType": 1, "mtIndex": 2},
                {"type": "Fsm", "name": "Pad", "machine": "Machines/Puzzle"}], "children": [
              {"name": "Display", "components": [{"type": "GamePlayAddtion_TextInput", "length": 6}, {"type": "TestLabel"}]})" +
           keys + "]}";
}
}  // namespace

TEST(MiniGameContext, CodePadKeepsItsDigitsOverARestart) {
    MiniFixture f;
    f.scene(pad());
    // Looks the label up on each call, since the restart below replaces it.
    auto display = [&] { return f.at<Label>("Pad/Display")->text; };
    for (const char* k : {"Pad/Key1", "Pad/Key8", "Pad/Key4", "Pad/Key-1", "Pad/Key7"}) f.tap(k);
    EXPECT_EQ(display(), "187");
    EXPECT_EQ(f.saved(2), (std::vector<int>{1, 8, 7}));
    f.restart();
    f.scene(pad());
    EXPECT_EQ(display(), "187");
    for (const char* k : {"Pad/Key4", "Pad/Key4", "Pad/Key4"}) f.tap(k);
    EXPECT_EQ(display(), "1874");  // the pad takes no fifth digit, nor does the display
    f.tap("Pad/Key11");
    EXPECT_EQ(f.state("Pad"), "S_Win");
}

namespace {
// Bells pressed in order, judged every press, with a row of markers.
std::string bells(bool isBefore) {
    // Four bells for an answer of three, [2, 0, 3], so Bell1 is wrong at any place. All of them
    // feed the one add-on on Marks. isBefore decides whether a cell tells that add-on before or
    // after the puzzle has judged the press.
    std::string cells;
    for (int b = 0; b < 4; ++b)
        cells += R"(,{"name": "Bell)" + std::to_string(b) + R"(", "components": [{"type": "JGamePlayCell", "index": )" +
                 std::to_string(b) + R"(, "isBefore": )" + (isBefore ? "true" : "false") +
                 R"(, "gamePlayAddtion": "Bells/Marks"}]})";
    return R"({"name": "Bells", "components": [{"type": "JGamePlayContext", "playType": 3, "mtIndex": 3},
                {"type": "Fsm", "name": "Bells", "machine": "Machines/Puzzle"}], "children": [
              {"name": "Marks", "components": [{"type": "GamePlayAdditon_OrderShow",
                 "srAry": ["Bells/Marks/M0", "Bells/Marks/M1", "Bells/Marks/M2"]}],
               "children": [{"name": "M0", "components": [{"type": "SpriteRenderer"}]},
                            {"name": "M1", "components": [{"type": "SpriteRenderer"}]},
                            {"name": "M2", "components": [{"type": "SpriteRenderer"}]}]})" +
           cells + "]}";
}
}  // namespace

TEST(MiniGameContext, OrderMarkersShowRightAndWrongEntries) {
    for (bool isBefore : {false, true}) {
        // Each round gets a new fixture, because the first one ends solved, and a solved row
        // carried over would take no more input.
        MiniFixture f;
        f.scene(bells(isBefore));
        auto* marks = f.at<GamePlayAdditon_OrderShow>("Bells/Marks");
        marks->winSp = std::make_shared<eng::render::Sprite>();
        marks->loseSp = std::make_shared<eng::render::Sprite>();
        auto mark = [&](int i) { return f.at<eng::render::SpriteRenderer>("Bells/Marks/M" + std::to_string(i)); };
        auto lit = [&](int i) { return mark(i)->object().activeSelf(); };
        f.tap("Bells/Bell2");
        EXPECT_TRUE(lit(0));
        EXPECT_EQ(mark(0)->sprite, marks->winSp);
        f.tap("Bells/Bell1");  // wrong: the row empties and reports
        EXPECT_EQ(f.state("Bells"), "S_Lose");
        // An empty entry and not {999}: the lost row was saved as cleared.
        EXPECT_EQ(f.saved(3), std::vector<int>{});
        // Told before the judge, the marker shows the entry; told after, the loss.
        EXPECT_EQ(mark(1)->sprite, isBefore ? marks->winSp : marks->loseSp) << isBefore;
        EXPECT_TRUE(lit(1));
        if (!isBefore) {
            f.fx.frames(70);  // a second later the row goes dark
            EXPECT_FALSE(lit(0));
            EXPECT_FALSE(lit(1));
            EXPECT_EQ(marks->NextMarker(), 0);
        }
        f.fx.frames(70);
        for (const char* b : {"Bells/Bell2", "Bells/Bell0"}) f.tap(b);
        EXPECT_EQ(f.saved(3), (std::vector<int>{2, 0}));
        // The next start lights the markers of the saved entries.
        f.restart();
        f.scene(bells(isBefore));
        EXPECT_TRUE(lit(0) && lit(1) && !lit(2));
        // Only 3 is missing, so winning with one tap shows that the puzzle itself took up the
        // saved row, not just the markers.
        f.tap("Bells/Bell3");
        EXPECT_EQ(f.state("Bells"), "S_Win");
    }
}

TEST(MiniGameContext, OrderMarkersAfterALossDuringTheDarkening) {
    MiniFixture f;
    f.scene(bells(false));
    auto lit = [&](int i) { return f.find("Bells/Marks/M" + std::to_string(i))->activeSelf(); };
    f.tap("Bells/Bell0");  // wrong at once
    f.fx.frames(10);
    f.tap("Bells/Bell2");  // a fresh row starts while the lost one is still shown
    // 80 frames after the loss its darkening has come due. It must spare marker 0, which by now
    // belongs to the new row of one entry.
    f.fx.frames(70);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    // A reset darkens the row at once, without waiting a second, and sends the count back to the
    // first marker.
    f.at<JGamePlayContext>("Bells")->ResetFunc();
    EXPECT_FALSE(lit(0));
    f.tap("Bells/Bell2");  // after a reset the first marker lights again
    EXPECT_TRUE(lit(0));
}

// The tiles lie in the order 2, 0, 1, as the InitIntArray of record 4 says, and the goal is 0, 1,
// 2. The names tell the tile, not the place.
TEST(MiniGameContext, PictureSwapsThroughTheDropTarget) {
    MiniFixture f;
    f.scene(R"({"name": "Picture", "components": [{"type": "JGamePlayContext", "playType": 2, "mtIndex": 4},
                 {"type": "Fsm", "name": "Picture", "machine": "Machines/Puzzle"}], "children": [
               {"name": "Tiles", "children": [
                 {"name": "T2", "transform": {"position": [0, 0, 0]}, "components": [{"type": "JExchangeCom"}, {"type": "SpriteRenderer", "sortingOrder": 1}]},
                 {"name": "T0", "transform": {"position": [1, 0, 0]}, "components": [{"type": "JExchangeCom"}, {"type": "SpriteRenderer", "sortingOrder": 2}]},
                 {"name": "T1", "transform": {"position": [2, 0, 0]}, "components": [{"type": "JExchangeCom"}, {"type": "SpriteRenderer", "sortingOrder": 3}]}]}]})");
    // Plays the part of the drag: the piece is hidden, the target is asked, and OnDrop follows
    // only if it agrees. After a refusal the piece is shown again here, not by the target.
    auto drop = [&](const char* dragged, const char* onto) {
        DragDataInfo info;
        info.objectData = f.find(std::string("Picture/Tiles/") + dragged);
        info.objectData->setActive(false);  // a dragged piece is hidden while it flies
        auto* target = f.at<JExchangeCom>(std::string("Picture/Tiles/") + onto);
        const bool taken = target->DropJudge(info);
        if (taken) target->OnDrop(info);
        else info.objectData->setActive(true);
        return taken;
    };
    EXPECT_FALSE(drop("T0", "T0"));
    ASSERT_TRUE(drop("T0", "T2"));
    // Dropping T0 on T2 swaps the first two, 2, 0, 1 to 0, 2, 1. T0 takes over the child index,
    // the position and the sorting order of T2, so the drawing order follows the place and not the
    // tile.
    eng::Object* tiles = f.find("Picture/Tiles");
    EXPECT_EQ(tiles->child(0)->name(), "T0");
    EXPECT_NEAR(f.find("Picture/Tiles/T0")->transform().position().x, 0, 1e-4);
    EXPECT_EQ(f.at<eng::render::SpriteRenderer>("Picture/Tiles/T0")->sortingOrder, 1);
    EXPECT_EQ(f.saved(4), (std::vector<int>{0, 2, 1}));
    ASSERT_TRUE(drop("T1", "T2"));
    EXPECT_EQ(f.state("Picture"), "S_Win");
    EXPECT_FALSE(drop("T2", "T1"));  // solved: pieces go back where they came from
    EXPECT_TRUE(f.find("Picture/Tiles/T2")->activeSelf());
}

// Each further point draws a line from the one before, growing one unit per second. Lines come
// from the shared pool and return to it on a reset.
TEST(MiniGameAddtions, PointLinesGrowPerSecondAndOnlyTheNewestCallsBack) {
    MiniFixture f;
    f.scene(R"({"name": "Board", "components": [{"type": "GamePlayAddition_PointLine", "linePrefab": "Prefabs/Line",
                 "pointTransAry": ["Board/P0", "Board/P1", "Board/P2"]}], "children": [
               {"name": "P0", "transform": {"position": [0, 0, 0]}},
               {"name": "P1", "transform": {"position": [0, 1, 0]}},
               {"name": "P2", "transform": {"position": [2, 1, 0]}}]})");
    auto* add = f.at<GamePlayAddition_PointLine>("Board");
    int calls = 0;
    add->addtionCallBack = [&] { ++calls; };
    // The first point only sets where the next line starts; no line is made yet.
    add->ChangeFunc(minigame::CellArgs(0, false, 0));
    add->ChangeFunc(minigame::CellArgs(0, false, 1));  // up: +90 degrees, as long as the template
    ASSERT_EQ(add->LineCount(), 1u);
    eng::Object& first = *add->Lines()[0]->go;
    // From (0, 0) to (0, 1): the line is turned to 90 degrees and placed at the middle, y = 0.5.
    EXPECT_NEAR(first.transform().localRotation().z, 90, 1e-3);
    EXPECT_NEAR(first.transform().localPosition().y, 0.5f, 1e-4);
    f.fx.frames(30);  // half a second: half grown
    EXPECT_NEAR(first.get<PointLineCom>()->Fill(), 0.5f, 0.05f);
    add->ChangeFunc(minigame::CellArgs(0, false, 2));  // twice as long: two seconds
    eng::Object& second = *add->Lines()[1]->go;
    EXPECT_NEAR(second.get<eng::render::SpriteRenderer>()->size.x, 2, 1e-4);
    f.fx.frames(40);
    // After 30 + 40 = 70 frames the first line is past its 60, while the second stands at 40 of
    // its 120. The first was no longer the newest when it finished, so no call is made.
    EXPECT_EQ(first.get<PointLineCom>()->Fill(), 1.0f);
    EXPECT_EQ(calls, 0);  // the first finished silently
    f.fx.frames(90);
    EXPECT_EQ(calls, 1);

    // A reset gives both back; the pool hands them out again.
    const eng::Object& tpl = *add->linePrefab->root;
    add->ResetFunc();
    EXPECT_EQ(add->LastPoint(), -1);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(JGameObjectPools::Instance().CountOf(tpl), 2u);
    // The last point was forgotten, so point 2 only sets a start again and point 0 makes the one
    // line. It gets the object of the earlier first line, whose fill has to go back to 0 before it
    // grows again.
    add->ChangeFunc(minigame::CellArgs(0, false, 2));
    add->ChangeFunc(minigame::CellArgs(0, false, 0));
    EXPECT_EQ(add->Lines()[0]->go.get(), &first);
    EXPECT_EQ(first.get<PointLineCom>()->Fill(), 0.0f);
    // The lines die with their scene; the pool forgets them.
    f.scene("{\"name\": \"Empty\"}");
    f.fx.frames(1);
    // With the dead lines forgotten the pool has to make a new object. It is in use until given
    // back, so the free count is 0 and then 1.
    auto again = JGameObjectPools::Instance().RecoverFunc(tpl);
    ASSERT_TRUE(again);
    EXPECT_EQ(JGameObjectPools::Instance().CountOf(tpl), 0u);
    JGameObjectPools::Instance().DiscoverFunc(again);
    EXPECT_EQ(JGameObjectPools::Instance().CountOf(tpl), 1u);
    // The pool is shared by the whole program, so it is emptied for the tests that follow.
    JGameObjectPools::Instance().Clear();
}

// A length of 0 leaves nothing to grow over time. The line is filled and the callback made inside
// LerpFunc itself, which is why no frame is run before the checks.
TEST(MiniGameAddtions, ALineWithNoLengthIsDrawnWhole) {
    MiniFixture f;
    f.scene(R"({"name": "L", "components": [{"type": "SpriteRenderer", "drawMode": 1, "size": [0, 0.1]}, {"type": "PointLineCom"}]})");
    auto* line = f.at<PointLineCom>("L");
    int calls = 0;
    testkit::LogCapture log;
    line->LerpFunc([&] { ++calls; });
    EXPECT_EQ(line->Fill(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("the line is drawn whole"));
}

// Showing the arrow takes scene input away for half a second by switching off the camera's
// raycaster. Whichever way the arrow ends, that hold has to be released, or the scene would stay
// without input.
TEST(MiniGameAddtions, SwipeArrowAlwaysGivesSceneInputBack) {
    MiniFixture f;
    f.scene(R"({"name": "Arrow", "components": [{"type": "GamePlayAddtion_SHD_Yg", "curObj": "Arrow/Rest", "targetObj": "Arrow/Turned"}],
               "children": [{"name": "Rest"}, {"name": "Turned", "active": false}]})");
    auto* caster = f.find("Main Camera")->get<eng::Physics2DRaycaster>();
    auto* arrow = f.at<GamePlayAddtion_SHD_Yg>("Arrow");
    int calls = 0;
    arrow->addtionCallBack = [&] { ++calls; };
    arrow->ChangeFunc(minigame::CellArgs(0, false, static_cast<int>(AngleDir::Top)));
    EXPECT_FALSE(caster->enabled());
    EXPECT_NEAR(f.find("Arrow/Turned")->transform().rotation().z, 0, 1e-3);  // 3 x 45 - 135
    f.fx.frames(35);
    EXPECT_TRUE(caster->enabled());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.find("Arrow/Rest")->activeSelf());
    // Disabled inside the half second: input still comes back.
    arrow->ChangeFunc(minigame::CellArgs(0, false, static_cast<int>(AngleDir::Left)));
    // Five frames in, the hold is still open when the arrow is disabled, so switching the object
    // off has to end it as well.
    f.fx.frames(5);
    f.find("Arrow")->setActive(false);
    f.fx.frames(40);
    EXPECT_TRUE(caster->enabled());
    EXPECT_FALSE(minigame::SceneInputHeld());
}

// The two add-ons share their objects but read a value differently: Toggle takes a count, so 2
// shows A and B, while ToggleObj takes an index, so 2 is C.
TEST(MiniGameAddtions, TogglesRefuseValuesOutsideTheirObjects) {
    MiniFixture f;
    f.scene(R"({"name": "T", "components": [{"type": "GamePlayAdditon_Toggle", "objArray": ["T/A", "T/B", "T/C"]},
                                          {"type": "GamePlayAdditon_ToggleObj", "objArray": ["T/A", "T/B", "T/C"], "isHideForegoing": true}],
               "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    auto shown = [&] {
        std::string s;
        for (const char* n : {"T/A", "T/B", "T/C"}) s += f.find(n)->activeSelf() ? "1" : "0";
        return s;
    };
    auto* toggle = f.at<GamePlayAdditon_Toggle>("T");
    GamePlayAdditon_ToggleObj* one = f.find("T")->getAll<GamePlayAdditon_ToggleObj>()[0];
    toggle->UpdateSelf(2);
    EXPECT_EQ(shown(), "110");
    testkit::LogCapture log;
    // 4 is one more than the three objects, and 3 is the first index past the end. Each is refused
    // with a warning and leaves the objects alone.
    toggle->UpdateSelf(4);
    one->UpdateSelf(3);
    EXPECT_EQ(shown(), "110");
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2u);
    one->UpdateSelf(2);
    EXPECT_EQ(shown(), "001");
    toggle->isHideForegoing = true;
    // With isHideForegoing the count shows its last object alone, so 2 leaves B.
    toggle->UpdateSelf(2);
    EXPECT_EQ(shown(), "010");
}

// Four items one unit apart; the fifth child, Frame, is no item and stays where it is. Later
// children lie lower, so with child 1 at 0, child 2 is at -1 and child 0 at 1.
TEST(MiniGameAddtions, RollingDrumLaysItsItemsOutAndKeepsItsValue) {
    MiniFixture f;
    f.scene(R"({"name": "Drum", "components": [{"type": "CutObjAnimCom", "offsetDis": 1, "showCount": 3}],
               "children": [{"name": "I0"}, {"name": "I1"}, {"name": "I2"}, {"name": "I3"}, {"name": "Frame"}]})");
    auto* drum = f.at<CutObjAnimCom>("Drum");
    auto y = [&](const char* n) { return f.find(std::string("Drum/") + n)->transform().localPosition().y; };
    drum->Init(minigame::CellArgs(0, false, 1));  // child 1 at the origin
    EXPECT_EQ(drum->ItemCount(), 4);
    EXPECT_NEAR(y("I1"), 0, 1e-4);
    EXPECT_NEAR(y("I2"), -1, 1e-4);
    EXPECT_NEAR(y("I0"), 1, 1e-4);
    EXPECT_EQ(f.find("Drum/Frame")->transform().localPosition().y, 0);
    int calls = 0;
    drum->addtionCallBack = [&] { ++calls; };
    drum->ChangeFunc(minigame::CellArgs(0, true, 2));  // one step up brings child 2 to the origin
    f.fx.frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(y("I2"), 0, 1e-4);
    // Hidden and shown again (a close-up), the drum still shows the value.
    f.find("Drum")->setActive(false);
    f.find("Drum")->setActive(true);
    EXPECT_NEAR(y("I2"), 0, 1e-4);
}

// Record 6 wants 0, 2, 1. A reading is pending until ClickOKFunc enters it, and calling UpdateTxt
// takes the place of turning the dial.
TEST(MiniGameDrivers, DialReadingsEnteredInOrder) {
    MiniFixture f;
    f.scene(R"({"name": "Seq", "components": [{"type": "JGamePlayContext", "playType": 3, "mtIndex": 6},
                 {"type": "Fsm", "name": "Seq", "machine": "Machines/Puzzle"}], "children": [
               {"name": "Dial", "components": [{"type": "JGamePlayCell", "isResponseClick": false},
                 {"type": "JSlideRotateAngle"},
                 {"type": "GamePLayLv6_Ctrl", "textArray": ["Seq/L0", "Seq/L1", "Seq/L2"], "mJGamePlayContext": "Seq"}]},
               {"name": "L0", "components": [{"type": "TestLabel"}]},
               {"name": "L1", "components": [{"type": "TestLabel"}]},
               {"name": "L2", "components": [{"type": "TestLabel"}]}]})");
    auto* dial = f.at<JSlideRotateAngle>("Seq/Dial");
    auto* ctrl = f.at<GamePLayLv6_Ctrl>("Seq/Dial");
    // A full turn has 100 readings of 3.6 degrees. 359 degrees is nearest to the hundredth, which
    // is 0 again, and -3.6 wraps round to 99.
    EXPECT_EQ(JSlideRotateAngle::ReadingOf(359), 0);
    EXPECT_EQ(JSlideRotateAngle::ReadingOf(-3.6f), 99);
    ctrl->ClickOKFunc();  // nothing read yet
    EXPECT_EQ(ctrl->index, 0);
    dial->TurnBy({1, 0}, {0, 1});  // a quarter turn anticlockwise reads 25
    EXPECT_EQ(ctrl->Pending(), 25);
    dial->ResetFunc();
    ctrl->UpdateTxt(0);
    EXPECT_EQ(f.at<Label>("Seq/L0")->text, "0");
    ctrl->ClickOKFunc();
    for (int r : {2, 1}) {
        ctrl->UpdateTxt(r);
        ctrl->ClickOKFunc();
    }
    EXPECT_EQ(f.state("Seq"), "S_Win");
    f.fx.frames(2);  // the full row is cleared; the solved puzzle stays solved
    EXPECT_EQ(f.at<Label>("Seq/L2")->text, "");
    EXPECT_TRUE(f.at<JGamePlayContext>("Seq")->IsWon());
    // The nearest of eight directions is taken: (-1, -0.1) is about 6 degrees off Left and still
    // counts as Left, while an exact diagonal such as (1, -1) is RightBottom.
    EXPECT_EQ(JSlideJudgeAngle::DirOf({1, 0}), AngleDir::Right);
    EXPECT_EQ(JSlideJudgeAngle::DirOf({-1, 1}), AngleDir::LeftTop);
    EXPECT_EQ(JSlideJudgeAngle::DirOf({-1, -0.1f}), AngleDir::Left);
    EXPECT_EQ(JSlideJudgeAngle::DirOf({0.1f, -1}), AngleDir::Bottom);
    EXPECT_EQ(JSlideJudgeAngle::DirOf({1, -1}), AngleDir::RightBottom);
}

// Drives the puzzle without cells: by actions inside the machine, by messages to the object and by
// direct calls. Both machines are written inline here, and their S_Lose does not fall back by
// itself as the shared one does.
TEST(MiniGameContext, MachineActionsAndMessagesDriveThePuzzle) {
    MiniFixture f;
    f.scene(R"({"name": "Dial", "components": [{"type": "JGamePlayContext", "playType": 0, "mtIndex": 7},
                 {"type": "Fsm", "name": "Dial", "machine": {"start": "S_Play", "states": {
                   "S_Play": {"transitions": {"Step": "S_Step", "Judge": "S_Judge", "Reset": "S_Reset"}},
                   "S_Step": {"actions": [{"type": "JGamePlayUpdateItemIndex", "index": 0, "isUp": true}],
                              "transitions": {"FINISHED": "S_Play"}},
                   "S_Judge": {"actions": [{"type": "JGamePlayJudge"}]},
                   "S_Reset": {"actions": [{"type": "JGamePlayReset", "target": "/Dial"}],
                               "transitions": {"FINISHED": "S_Play"}},
                   "S_Win": {}, "S_Lose": {"transitions": {"Reset": "S_Reset"}}}}}]},
               {"name": "Three", "components": [{"type": "JGamePlayContext", "playType": 7, "mtIndex": 8},
                 {"type": "Fsm", "name": "Three", "machine": {"start": "S_Play", "states": {
                   "S_Play": {}, "S_Win0": {}, "S_Win1": {}, "S_Lose": {}}}}]})");
    eng::Fsm* m = eng::Fsm::find(*f.find("Dial"), "Dial");
    auto* dial = f.at<JGamePlayContext>("Dial");
    ASSERT_TRUE(m && dial && !dial->IsInert());
    m->sendEvent("Step");
    EXPECT_EQ(dial->mGamePlay->GetState(), (std::vector<int>{1, 0}));
    // Messages: a step down of position 1 is -2; not judged (no IsCheckATime).
    f.find("Dial")->sendMessage("UpdateItemIndexFunc", -2);
    EXPECT_EQ(dial->mGamePlay->GetState(), (std::vector<int>{1, 3}));
    EXPECT_EQ(f.state("Dial"), "S_Play");
    m->sendEvent("Judge");
    EXPECT_EQ(f.state("Dial"), "S_Win");
    // A reset from the machine opens the puzzle again, from its record.
    m->setState("S_Lose");
    m->sendEvent("Reset");
    EXPECT_FALSE(dial->IsWon());
    EXPECT_EQ(dial->mGamePlay->GetState(), (std::vector<int>{0, 0}));
    f.find("Dial")->sendMessage("JudgeFunc");
    EXPECT_EQ(f.state("Dial"), "S_Lose");

    // Several answers: the second reports "S_Win1".
    auto* three = f.at<JGamePlayContext>("Three");
    ASSERT_FALSE(three->IsInert());
    // Makes [3, 0], which matches neither [1, 1] nor [0, 3].
    three->UpdateItem(minigame::CellArgs(0, false, -1));  // 0 down -> 3
    three->JudgeFunc();
    EXPECT_EQ(f.state("Three"), "S_Lose");
    three->UpdateItemIndexFunc(0, true);   // back round to 0
    three->UpdateItemIndexFunc(1, false);  // [0, 3]
    three->JudgeFunc();
    EXPECT_EQ(f.state("Three"), "S_Win1");
}

// RecoverFunc hands an object out and DiscoverFunc takes it back. Free objects are kept per
// template, in a sub-pool that must not outlast the template.
TEST(MiniGamePool, SubPoolsGoWithTheirTemplate) {
    MiniFixture f;
    f.scene(R"({"name": "Template", "components": [{"type": "PointLineCom"}]}, {"name": "Holder"})");
    auto& pools = JGameObjectPools::Instance();
    pools.Clear();
    eng::Object* tpl = f.find("Template");
    auto a = pools.RecoverFunc(*tpl, f.find("Holder"));
    auto b = pools.RecoverFunc(*tpl, f.find("Holder"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->go.get(), b->go.get());
    EXPECT_EQ(a->go->parent(), f.find("Holder"));
    pools.DiscoverFunc(a);
    EXPECT_FALSE(a->go->activeSelf());
    auto c = pools.RecoverFunc(*tpl);
    EXPECT_EQ(c, a);  // the free one again
    EXPECT_TRUE(c->go->activeSelf());
    EXPECT_EQ(pools.SubPoolCount(), 1u);
    // The template goes: its sub-pool goes too, and an object given back is destroyed.
    f.fx.world->destroyNow(*tpl);
    // Giving b back finds no living template to pool it under. The dead sub-pool is dropped and
    // the object is gone after the next frame, while the handle b itself stays usable and reads
    // empty.
    pools.DiscoverFunc(b);
    EXPECT_EQ(pools.SubPoolCount(), 0u);
    f.fx.frames(1);
    EXPECT_FALSE(b->go);
    pools.Clear();
}
