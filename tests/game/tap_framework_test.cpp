// The tap puzzles that feed or use the mini-game framework: chained
// switches with their add-ons, the holed-ball row judged by an ordered
// record, the value swap and point and line on the pool's growing lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "flow_fixture.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/addtions/game_play_additon_toggle.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/ballhole/ball_hole_addtion.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"
#include "game/minigames/choice/j_exchange_item.h"
#include "game/minigames/core/game_play_types.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/core/minigame_types.h"
#include "game/minigames/pointline/j_point_line.h"
#include "game/minigames/pool/j_game_object_pools.h"
#include "game/minigames/switches/j_chain_drive.h"
#include "tap_test_kit.h"

using namespace Tesk;

namespace {

// Leaves the name unanswered: the context beside it hears it too.
struct StateSpy : taptest::StateSpy {
    // The spy only records what it hears; with answers left true it would count as the handler,
    // and the context on the same object would be cut off.
    StateSpy() { answers = false; }
};

// The records text goes to the config path before makeRoot() and the first frames, so whatever
// reads the records at start finds the ones this test passed in. The default "[]" is an empty
// list, for puzzles that keep their answers on their own components.
struct TapWorld : flowtest::FlowFixture {
    explicit TapWorld(const std::string& records = "[]") {
        fx.content.write("Configs/MTAnswerCfg0.json", records);
        registerMiniGameTypes();
        makeRoot();
        fx.frames(2);
    }
    // The pool is reached through Instance() and so outlives a single test. A derived destructor's
    // body runs before its bases are destroyed, so the pool lets go of its objects while the world
    // that made them still exists.
    ~TapWorld() { JGameObjectPools::Instance().Clear(); }
    eng::Object& make(const std::string& name, eng::Object* parent = nullptr) {
        return fx.world->createObject(name, parent);
    }
    void frames(int n = 1) { fx.frames(n); }
};

// ---- chained switches ---------------------------------------------------------

struct Switches : TapWorld {
    eng::Object* root = nullptr;
    StateSpy* spy = nullptr;
    JChainDriveManager* manager = nullptr;
    std::vector<JChainDriveItem*> s;
    std::vector<eng::Object*> openLook;
    // chains[i]: the switches tapping switch i flips besides itself.
    Switches(const std::vector<std::vector<int>>& chains, std::vector<int> init,
             std::vector<int> answer) {
        // Two passes are needed: a chain may name a switch with a higher index, so all items must
        // exist before they are linked. The manager comes last, and its arrays are filled before
        // frames() runs its start, which checks their lengths against the switches found.
        root = &make("Valves");
        spy = root->add<StateSpy>();
        for (size_t i = 0; i < chains.size(); ++i) {
            eng::Object& o = make("V" + std::to_string(i), root);
            eng::Object& shut = make("Shut", &o);
            eng::Object& open = make("Open", &o);
            // The value of a switch is the index into objArray: 0 shows Shut and 1 shows Open. The
            // order of the two entries therefore matters, because the tests read openLook as "the
            // value is 1".
            auto* look = o.add<GamePlayAdditon_ToggleObj>();
            look->objArray = {&shut, &open};
            look->isHideForegoing = true;
            auto* item = o.add<JChainDriveItem>();
            item->addtion = look;
            s.push_back(item);
            openLook.push_back(&open);
        }
        for (size_t i = 0; i < chains.size(); ++i)
            for (int c : chains[i]) s[i]->chainAry.emplace_back(s[static_cast<size_t>(c)]);
        manager = root->add<JChainDriveManager>();
        manager->initAry = std::move(init);
        manager->answerAry = std::move(answer);
        frames();
    }
    std::vector<int> values() const {
        std::vector<int> v;
        for (auto* i : s) v.push_back(i->Value());
        return v;
    }
};

TEST(ChainedSwitches, ChainsFlipTheirSwitchesAndTheAnswerWinsOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> chains;
        std::vector<int> taps;
        std::vector<int> after;
    };
    // A tap flips the tapped switch once and then once for each entry in its chain. In the first
    // case switch 0 goes 0, 1, 0 while switch 1 ends at 1. In the third, switch 1 is listed twice
    // and returns to 0, while 0 and 2 end at 1.
    const Case cases[] = {
        {"chained to itself: unchanged, the others flip", {{0, 1}, {}, {}}, {0}, {0, 1, 0}},
        {"the same switch twice restores all", {{1, 2}, {}, {}}, {0, 0}, {0, 0, 0}},
        {"listed twice flips twice", {{1, 1, 2}, {}, {}}, {0}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        // These switches only hold 0 or 1, so an answer of 2s cannot be reached. No case can win
        // halfway and have its remaining taps ignored.
        Switches w(c.chains, {0, 0, 0}, {2, 2, 2});
        for (int t : c.taps) w.s[static_cast<size_t>(t)]->Click();
        EXPECT_EQ(w.values(), c.after) << c.name;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(w.openLook[i]->activeSelf(), c.after[i] == 1) << c.name << " look " << i;
    }
    // Chains are followed one step only. Tapping switch 0 flips 0 and 1 and gives 1, 1, 1; if the
    // flip of 1 also ran its own chain, switch 2 would fall to 0 and the win would not come.
    Switches w({{1}, {2}, {}}, {0, 0, 1}, {1, 1, 1});
    EXPECT_TRUE(w.openLook[2]->activeSelf());  // the start look is the start value's
    EXPECT_FALSE(w.openLook[0]->activeSelf());
    w.s[0]->Click();
    EXPECT_EQ(w.spy->states, std::vector<std::string>{"S_Win"});
    w.s[0]->Click();  // won: no more input
    EXPECT_EQ(w.values(), (std::vector<int>{1, 1, 1}));
    // The reset restores the start values, not zeros, and also lifts the block set by the win: the
    // tap on switch 2 that follows takes it from 1 to 0.
    w.manager->ResetFunc();
    EXPECT_EQ(w.values(), (std::vector<int>{0, 0, 1}));
    w.s[2]->Click();
    EXPECT_EQ(w.values(), (std::vector<int>{0, 0, 0}));
}

TEST(ChainedSwitches, AStartAtTheAnswerWaitsForATapAndShortArraysAreRefused) {
    // The answer is compared after a tap, not at start. Switch 1 goes 0, 1, 0, so the second tap
    // brings the row back to the answer and reports the one win.
    Switches w({{}, {}}, {1, 0}, {1, 0});
    EXPECT_TRUE(w.spy->states.empty());
    w.s[1]->Click();
    w.s[1]->Click();
    EXPECT_EQ(w.spy->states, std::vector<std::string>{"S_Win"});

    // The capture must exist before the fixture, because the refusal is logged while the
    // constructor runs its frames. A refused manager is inert: its switches keep reading 0 and
    // taps change nothing.
    testkit::LogCapture log;
    Switches bad({{}, {}, {}}, {0, 0}, {1, 1, 1});
    EXPECT_TRUE(log.contains("3 switches but 2 start and 3 answer values"));
    EXPECT_TRUE(bad.manager->Inert());
    bad.s[2]->Click();
    EXPECT_EQ(bad.values(), (std::vector<int>{0, 0, 0}));
}

// ---- the holed-ball row ---------------------------------------------------------

// Record 7: three balls in the order 1, 0, 2, judged on every ball.
const char* kOrder =
    R"([{"ID": 7, "InitIntArray": [], "AnswerIntArray": [1, 0, 2], "IsCheckATime": true},
                        {"ID": 8, "InitIntArray": [], "AnswerIntArray": [1, 0, 2], "IsCheckATime": false}])";

using taptest::ballHoleRow;

// A tray, a row of ball pictures and a context working together: a ball dropping into a hole
// reaches the row, the row adds the hole to the level data, and the context judges that list
// against the record.
struct TrayWorld : TapWorld {
    GameLevelAttrData* data = nullptr;
    eng::Object* ctxObj = nullptr;
    StateSpy* spy = nullptr;
    JGamePlayContext* ctx = nullptr;
    BallHoleAddtion* row_ = nullptr;
    JBallHoleManager* tray = nullptr;
    explicit TrayWorld(int record) : TapWorld(kOrder) {
        // This is the level data of the running game, the same object the row and tray write to,
        // so the tests can read the recorded order through it without setting it on the tray.
        data = &game->GetGameLevelData();
        ctxObj = &make("TideTray");
        spy = ctxObj->add<StateSpy>();
        ctx = ctxObj->add<JGamePlayContext>();
        ctx->playType = PlayType::GameOrderCount;
        // mtIndex is matched with the ID of a record in kOrder, not with its position in the list:
        // 7 picks the first record and 8 the second.
        ctx->mtIndex = record;
        eng::Object& disp = make("Row", ctxObj);
        disp.add<JGamePlayCell>()->isResponseClick = false;
        row_ = disp.add<BallHoleAddtion>();
        // One root per ball and, under it, one child per hole number. When ball b falls into hole
        // h, child h of root b is shown, so both counts must match the three balls and three holes
        // of the tray.
        for (int b = 0; b < 3; ++b) {
            eng::Object& r = make("Ball" + std::to_string(b), &disp);
            for (int h = 0; h < 3; ++h) make("H" + std::to_string(h), &r);
            row_->qiuRoots.emplace_back(&r);
        }
        eng::Object& grid = make("Grid", ctxObj);
        tray = grid.add<JBallHoleManager>();
        auto tmpl = [&](const std::string& n, int looks) {
            return taptest::looksTemplate(*fx.world, n, looks);
        };
        // The tray has a single moving ball that changes its look for each ball in turn, so three
        // looks mean three balls. It is finished once the last look is used.
        tray->ballPref = tmpl("Ball", 3);
        tray->holePrefs = {tmpl("HA", 3), tmpl("HB", 3), tmpl("HC", 3)};
        tray->barrierPref = tmpl("Rock", 0);
        // Ball at (2, 2); hole 0 left, 1 right, 2 above, each open to the ball.
        tray->mRows = {ballHoleRow(1, BallHoleType::Ball, 2, 2),
                       ballHoleRow(2, BallHoleType::Hole, 0, 2, JHoleDir::Right, 0),
                       ballHoleRow(3, BallHoleType::Hole, 4, 2, JHoleDir::Left, 1),
                       ballHoleRow(4, BallHoleType::Hole, 2, 4, JHoleDir::Bottom, 2)};
        frames();
    }
    // Input is ignored while the ball is moving, so the helper runs enough frames for the roll to
    // end before the next direction is given.
    void roll(JHoleDir d) {
        tray->MoveBallByDir(d);
        frames(60);
    }
};

// Record 7 is judged on every ball. Its answer starts with hole 1, so the first ball in hole 0
// loses at once, without waiting for the other two.
TEST(BallHoleRow, AWrongOrderLosesAndLeavesTheTrayPlayableThenTheRightOrderWinsOnce) {
    TrayWorld w(7);
    w.roll(JHoleDir::Left);  // hole 0 first: wrong
    EXPECT_EQ(w.spy->states, std::vector<std::string>{"S_Lose"});
    // The level's machine answers the loss with a reset of the row.
    w.row_->ResetFunc();
    // Only the row was reset, yet the list, the ball's look, its cell and the holes must all be
    // back at the start. A hole that stayed filled would stop the next ball in front of it, and
    // the right order could not be played.
    EXPECT_TRUE(w.data->ballHoleAddtions.empty());
    EXPECT_EQ(w.tray->mBall->mIndex, 0);
    EXPECT_EQ(w.tray->mBall->posIndexArray, (BallHoleCell{2, 2}));
    for (auto& it : w.tray->mItems) {
        if (auto* h = dynamic_cast<JHoleItem*>(it.get())) {
            EXPECT_EQ(h->mFillIndex, -1);
        }
    }
    // Right drops ball 0 into hole 1 and Left drops ball 1 into hole 0, which gives the list 1, 0.
    // The roll to the Top adds 2 and completes the answer 1, 0, 2.
    w.roll(JHoleDir::Right);
    w.roll(JHoleDir::Left);
    EXPECT_EQ(w.data->ballHoleAddtions, (std::vector<int>{1, 0}));
    EXPECT_TRUE(w.row_->qiuRoots[1]->child(0)->activeSelf());
    w.roll(JHoleDir::Top);
    EXPECT_EQ(w.spy->states, (std::vector<std::string>{"S_Lose", "S_Win"}));
    EXPECT_TRUE(w.tray->mBall->finished);
}

// The order 0, 1, 2 is wrong from its first ball, but record 8 has IsCheckATime off, so nothing is
// reported until the list is full. The third ball then brings exactly one loss.
TEST(BallHoleRow, ARecordJudgedOnlyWhenAskedIsJudgedOnceAtTheLastBall) {
    TrayWorld w(8);
    w.roll(JHoleDir::Left);
    w.roll(JHoleDir::Right);
    EXPECT_TRUE(w.spy->states.empty());
    w.roll(JHoleDir::Top);
    EXPECT_EQ(w.spy->states, std::vector<std::string>{"S_Lose"});

    testkit::LogCapture log;
    // The number 5 lies beyond the row's three, so the call is logged with that number and the
    // list keeps its three entries.
    w.row_->OnBallHoled(5, 0);
    EXPECT_TRUE(log.contains("BallHoleAddtion\u7684\u5e8f\u5217\u4e0d\u6b63\u786e:5"));
    EXPECT_EQ(w.data->ballHoleAddtions.size(), 3u);
}

// ---- value swap -------------------------------------------------------------------

// Record 9: three mirror dials set directly, judged on every input.
const char* kMirrors =
    R"([{"ID": 9, "InitIntArray": [2, 0, 1], "AnswerIntArray": [0, 1, 2], "AnswerTypeCount": 3, "IsCheckATime": true}])";

// The record is judged on every input, and a swap writes two cells. Judged between the writes, the
// second swap would pass through [0,1,1] and report a loss just before the win at [0,1,2].
TEST(ValueSwap, TwoCellsTradeValuesAndOnlyTheFinishedSwapIsJudged) {
    TapWorld w(kMirrors);
    eng::Object& root = w.make("Mirrors");
    auto* spy = root.add<StateSpy>();
    auto* ctx = root.add<JGamePlayContext>();
    ctx->playType = PlayType::GameAnge2;
    ctx->mtIndex = 9;
    eng::Object& marker = w.make("Marker", &root);
    std::vector<JExchangeItem_GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        eng::Object& o = w.make("M" + std::to_string(i), &root);
        auto* cell = o.add<JGamePlayCell>();
        // The cell's index ties the object to a position in the record's arrays, so M0 starts at
        // 2, M1 at 0 and M2 at 1.
        cell->index = i;
        cell->isResponseClick = false;
        auto* it = o.add<JExchangeItem_GameObject>();
        // All three items share one marker, so it shows that something is selected, and it goes
        // off when the selection is dropped.
        it->chooseItem = &marker;
        items.push_back(it);
    }
    root.add<JExchangeItemManager>();
    w.frames();
    auto value = [&](int i) {
        return minigame::ArgInt(Vantor::VTEventArgs{ctx->GetValueByIndex(i)}, 0);
    };
    items[0]->Click();
    EXPECT_TRUE(marker.activeSelf());
    items[0]->Click();  // the same one again: deselected
    EXPECT_FALSE(marker.activeSelf());
    items[0]->Click();
    items[1]->Click();  // [2,0,1] -> [0,2,1]: one loss for the one swap
    EXPECT_EQ(value(0), 0);
    EXPECT_EQ(value(1), 2);
    EXPECT_EQ(spy->states, std::vector<std::string>{"S_Lose"});
    items[1]->Click();
    items[2]->Click();  // -> [0,1,2]: the win alone, no loss in its frame
    EXPECT_EQ(spy->states, (std::vector<std::string>{"S_Lose", "S_Win"}));
    // Had this swap been accepted, cell 0 would now read 1. The win blocks input, so it keeps 0.
    items[0]->Click();
    items[1]->Click();
    EXPECT_EQ(value(0), 0);  // won: no more swaps
}

// ---- point and line -------------------------------------------------------------

struct Lines : TapWorld {
    eng::Object* root = nullptr;
    StateSpy* spy = nullptr;
    JPointLineManager* manager = nullptr;
    std::vector<JPonitLineItem*> n;
    // Nodes: heads of four shapes on the left (0..3) with their twins on the
    // right (4..7), one plain node (8) between the cubes.
    Lines() {
        root = &make("Board");
        spy = root->add<StateSpy>();
        // This object is the template for the lines, switched off once it is set up so that it is
        // not itself a line on the board. Stretched drawing lets a line change length through the
        // sprite's size instead of its scale.
        eng::Object& line = make("Line");
        auto* sr = line.add<eng::render::SpriteRenderer>();
        sr->drawMode = eng::render::DrawMode::Stretched;
        sr->size = {1, 0.1f};
        line.add<PointLineCom>()->speed = 5;
        line.setActive(false);
        const PLHeadNodeType shapes[] = {PLHeadNodeType::Type_Cube, PLHeadNodeType::Type_Triangle,
                                         PLHeadNodeType::Type_Circle, PLHeadNodeType::Type_Cross};
        for (int i = 0; i < 9; ++i) {
            eng::Object& o = make("N" + std::to_string(i), root);
            auto* item = o.add<JPonitLineItem>();
            if (i < 8) {
                // Node i and node i + 4 get the same shape and height, at x -1 and x 1, so a
                // pair's line is 2 units long. Node 8 keeps its default place and has neither a
                // shape nor a head.
                item->plHeadNodeType = shapes[i % 4];
                o.transform().setLocalPosition(
                    {i < 4 ? -1.0f : 1.0f, static_cast<float>(i % 4), 0});
                eng::Object& h = make("Head", &o);
                h.setActive(false);
                item->headChoose = &h;
            }
            n.push_back(item);
        }
        manager = root->add<JPointLineManager>();
        manager->linePrefab = &line;
        frames();
    }
    // The wait decides what the next tap meets: 0 suits a first selection, which grows no line, 1
    // leaves a line still growing, and 40 is enough for it to arrive.
    void tap(int i, int wait = 40) {
        n[static_cast<size_t>(i)]->Click();
        frames(wait);
    }
};

TEST(PointLine, MatchingShapesJoinAWrongShapeWipesAndFourPairsWin) {
    Lines l;
    l.tap(8);  // a plain node with no path: nothing
    EXPECT_EQ(l.manager->mChooseItem.get(), nullptr);
    l.tap(0, 0);
    l.tap(8);  // cube -> plain node -> on
    EXPECT_EQ(l.manager->mChooseItem.get(), l.n[8]);
    // Node 5 has shape index 5 % 4 = 1, a triangle, while the path began at the cube. The plain
    // node in between does not change the shape that must be matched.
    l.tap(5);  // a triangle: the board is wiped
    EXPECT_EQ(l.manager->mHeadCount, 0);
    EXPECT_EQ(l.manager->mObjList.size(), 0u);
    for (auto* node : l.n) EXPECT_FALSE(node->IsChoosed());
    for (int i = 0; i < 3; ++i) {
        l.tap(i, 0);
        l.tap(i + 4);
    }
    EXPECT_EQ(l.manager->mHeadCount, 3);
    EXPECT_TRUE(l.spy->states.empty());
    l.tap(3, 0);
    l.tap(7);
    EXPECT_EQ(l.spy->states, std::vector<std::string>{"S_Win"});
    l.manager->ResetAll();
    EXPECT_EQ(l.manager->mHeadCount, 0);
}

TEST(PointLine, TapsWaitForAGrowingLineAndLimitedNodesNeedTheirList) {
    Lines l;
    l.tap(0, 0);
    l.tap(8, 1);  // the line to 8 is growing
    // Node 5 is the wrong shape for this path, so acting on this tap would wipe the board. The
    // later tap on node 4 replaces it, and the path ends in a joined pair.
    l.tap(5, 0);  // waits: no second line, no branch
    l.tap(4, 0);  // the last tap while it grows is the one that counts
    EXPECT_EQ(l.manager->mObjList.size(), 1u);
    l.frames(40);
    EXPECT_TRUE(l.n[8]->IsChoosed());
    EXPECT_EQ(l.manager->mObjList.size(), 2u);  // then 8 goes on to 4 by itself
    l.frames(40);
    EXPECT_EQ(l.manager->mHeadCount, 1);
    EXPECT_EQ(l.manager->mChooseItem.get(), nullptr);

    // A tap waiting on a line that ends on the wrong shape goes with the wiped board.
    l.tap(1, 0);
    l.tap(6, 1);  // triangle to circle: wiped on arrival
    l.tap(2, 0);
    l.frames(40);
    EXPECT_EQ(l.manager->mObjList.size(), 0u);
    EXPECT_EQ(l.manager->mChooseItem.get(), nullptr);
    EXPECT_FALSE(l.n[2]->IsChoosed());

    l.manager->ResetAll();
    l.n[4]->isLimited = true;
    l.tap(0, 0);
    l.tap(4);  // not listed by the cube: refused
    EXPECT_EQ(l.manager->mChooseItem.get(), l.n[0]);
    // The permission is read from the node the path comes from: node 4 is marked as limited, but
    // it is node 0's list that has to name it. The refused tap left node 0 selected, so one more
    // tap is enough.
    l.n[0]->relevItemAry = {l.n[4]};
    l.tap(4);
    EXPECT_EQ(l.manager->mHeadCount, 1);

    struct Angle {
        eng::Vec3 p, q;
        float deg;
    };
    // The angle is signed and measured from the x axis, so straight down gives -90 and not 270,
    // and the distance has no effect. Two equal points have no direction and must give 0 instead
    // of NaN.
    const Angle angles[] = {{{0, 0}, {1, 0}, 0},    {{0, 0}, {0, 1}, 90}, {{0, 0}, {-1, 0}, 180},
                            {{0, 0}, {0, -2}, -90}, {{1, 1}, {1, 1}, 0},  {{0, 0}, {1, 1}, 45}};
    for (const Angle& a : angles) {
        float got = JPointLineManager::LineAngle(a.p, a.q);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, a.deg, 1e-4f);
    }
}

}  // namespace
