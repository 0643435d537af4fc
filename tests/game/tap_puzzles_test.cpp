// Tap and choice puzzles on small scenes: memory cards, the pairing board,
// the Luban lock, ball and holes. Taps go through each item's click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"
#include "game/minigames/choice/j_combin_item.h"
#include "game/minigames/choice/j_turn_brand.h"
#include "game/minigames/luban/j_luban_lock.h"
#include "tap_test_kit.h"
#include "testkit/testkit.h"

using namespace Tesk;

namespace {

using taptest::StateSpy;

// A bare world with the engine's types and one scene, without the game around it. The puzzles here
// report to a spy, and the tray is handed its level data directly.
struct Scene {
    testkit::WorldFixture fx;
    Scene() {
        eng::registerEngineTypes();
        fx.world->createScene("T");
    }
    eng::Object& make(const std::string& name, eng::Object* parent = nullptr) {
        return fx.world->createObject(name, parent);
    }
    void frames(int n = 1) { fx.frames(n); }
};

// ---- memory cards -----------------------------------------------------------

struct Cards : Scene {
    eng::Object* root = nullptr;
    StateSpy* spy = nullptr;
    JTurnBrandManager* manager = nullptr;
    std::vector<JTurnBrandItem*> cards;
    // Every card shares this one back sprite, and up() compares pointers: a card is face up when
    // its renderer holds anything else. Each card therefore needs a face sprite of its own, even
    // an empty one.
    std::shared_ptr<eng::render::Sprite> back = std::make_shared<eng::render::Sprite>();
    explicit Cards(std::vector<TurnBrandType> types) {
        root = &make("Cards");
        spy = root->add<StateSpy>();
        for (size_t i = 0; i < types.size(); ++i)
            cards.push_back(card(types[i], "C" + std::to_string(i)));
        manager = root->add<JTurnBrandManager>();
        frames();
    }
    JTurnBrandItem* card(TurnBrandType t, const std::string& name) {
        eng::Object& o = make(name, root);
        // The renderer has to be on the object before the item, because the item looks for it as
        // soon as it is added and logs an error if there is none.
        o.add<eng::render::SpriteRenderer>()->sprite = back;
        auto* c = o.add<JTurnBrandItem>();
        c->tbType = t;
        c->turnBrand = std::make_shared<eng::render::Sprite>();
        return c;
    }
    bool up(size_t i) const { return cards[i]->mSpriteRenderer->sprite != back; }
};

// Cards 0 and 1 are Knife and Boom, so both stay up for a second and the manager blocks taps in
// the meantime. The tap on card 2 is dropped and not kept for later: the card is still down when
// the block ends.
TEST(MemoryCards, AMismatchBlocksForASecondAndEveryPairOfTheBoardWinsOnce) {
    using T = TurnBrandType;
    Cards c({T::TurnBrand_Knife, T::TurnBrand_Boom, T::TurnBrand_Boom, T::TurnBrand_Knife});
    EXPECT_EQ(c.manager->PairCount(), 2);  // the board's own count, not six
    c.cards[0]->Click();
    c.cards[1]->Click();
    EXPECT_TRUE(c.up(0) && c.up(1));
    c.cards[2]->Click();  // blocked while the mismatch shows
    EXPECT_FALSE(c.up(2));
    // One frame more than a second at 60 frames per second, so the turn-back is certainly over.
    c.frames(61);
    EXPECT_FALSE(c.up(0) || c.up(1));
    EXPECT_FALSE(c.manager->isMutexing);
    c.cards[1]->Click();
    c.cards[2]->Click();
    c.cards[0]->Click();
    c.cards[3]->Click();
    EXPECT_EQ(c.spy->states, std::vector<std::string>{"S_Win"});
    c.manager->ResetAll();
    EXPECT_FALSE(c.up(0) || c.up(3));
    EXPECT_EQ(c.manager->mWinCount, 0);
}

// The blank type counts as a type like the others, so cards 0 and 2 form a pair.
TEST(MemoryCards, TwoBlankCardsMatchAndATurnBackCutShortStillUnblocks) {
    using T = TurnBrandType;
    Cards c({T::TurnBrand_Not, T::TurnBrand_Flower, T::TurnBrand_Not, T::TurnBrand_Flower});
    c.cards[0]->Click();
    c.cards[1]->Click();
    // Hiding the root stops the timed turn-back before it can clear the block. On return the
    // mismatched cards must be face down and the block lifted, or the board would stay deaf for
    // good.
    c.root->setActive(false);  // the close-up shut during the second
    c.root->setActive(true);
    c.frames();
    EXPECT_FALSE(c.manager->isMutexing);
    EXPECT_FALSE(c.up(0) || c.up(1));
    c.cards[0]->Click();
    c.cards[2]->Click();
    EXPECT_EQ(c.manager->mWinCount, 1);
}

// The two Diamond cards are made after the manager has started with two cards. Each joins on its
// first tap, so the board grows to four cards, PairCount() becomes 2, and the win needs both
// pairs.
TEST(MemoryCards, ACardShownAfterTheStartJoinsOnItsFirstTap) {
    using T = TurnBrandType;
    Cards c({T::TurnBrand_Knife, T::TurnBrand_Knife});
    JTurnBrandItem* late = c.card(T::TurnBrand_Diamond, "Late");
    JTurnBrandItem* late2 = c.card(T::TurnBrand_Diamond, "Late2");
    c.frames();
    // The late cards take places 2 and 3 in the fixture's own list, only so that up(2) can look at
    // them. The manager does not see this list.
    c.cards.push_back(late), c.cards.push_back(late2);
    late->Click();
    EXPECT_TRUE(c.up(2));
    late2->Click();
    c.cards[0]->Click();
    c.cards[1]->Click();
    EXPECT_EQ(c.manager->PairCount(), 2);
    EXPECT_EQ(c.spy->states, std::vector<std::string>{"S_Win"});
}

TEST(MemoryCards, ACardWithoutASpriteRendererSaysSo) {
    Scene s;
    testkit::LogCapture log;
    eng::Object& o = s.make("Bare");
    o.add<JTurnBrandItem>();
    // No frame is run before this check: the message is logged while the component is being added.
    EXPECT_TRUE(log.contains("\u672a\u7ed1\u5b9aSpriteRenderer\u7ec4\u4ef6!"));
}

// ---- pairing board ----------------------------------------------------------

struct Board : Scene {
    eng::Object* root = nullptr;
    StateSpy* spy = nullptr;
    JCombinItemManager* manager = nullptr;
    std::vector<JCombinItem*> nodes;
    std::vector<eng::Object*> lines;
    Board() {
        root = &make("Board");
        spy = root->add<StateSpy>();
        for (int i = 0; i < 2; ++i) {
            lines.push_back(&make("Line" + std::to_string(i), root));
            lines.back()->setActive(false);
        }
        // a0 - b0 share line 0, a1 - b1 share line 1.
        for (int i = 0; i < 4; ++i) {
            eng::Object& o = make("N" + std::to_string(i), root);
            o.add<eng::render::SpriteRenderer>();
            o.add<JChooseItem_HighLight>();
            auto* n = o.add<JCombinItem>();
            // Nodes 0 and 1 are the first side, 2 and 3 the second, and i % 2 is the group. Node 0
            // therefore belongs with 2 and node 1 with 3, and each pair holds a pointer to the
            // same line object.
            n->isAnode = i < 2;
            n->group = i % 2;
            n->lines = {lines[static_cast<size_t>(i % 2)]};
            nodes.push_back(n);
        }
        manager = root->add<JCombinItemManager>();
        frames();
    }
    bool lit(int i) const { return nodes[static_cast<size_t>(i)]->mHighLight->lit(); }
};

TEST(PairingBoard, SelectionDeselectionStrayTapsAndTheWin) {
    Board b;
    b.nodes[0]->Click();
    EXPECT_TRUE(b.lit(0));
    b.nodes[0]->Click();  // the same node again: deselected
    EXPECT_FALSE(b.lit(0));
    EXPECT_EQ(b.manager->mChooseItem.get(), nullptr);
    b.nodes[0]->Click();  // a third tap selects it again
    EXPECT_EQ(b.manager->mChooseItem.get(), b.nodes[0]);

    // Node 0 is still selected from the tap above. Without this reset the tap on node 2 would
    // complete a pair instead of being a stray tap on the second side.
    b.manager->ResetAll();
    b.nodes[2]->Click();  // second side, nothing selected: not left lit
    EXPECT_FALSE(b.lit(2));

    b.nodes[0]->Click();
    b.nodes[3]->Click();  // another group: both off, nothing joined
    EXPECT_FALSE(b.lit(0) || b.lit(3));
    EXPECT_FALSE(b.lines[0]->activeSelf() || b.lines[1]->activeSelf());

    b.nodes[0]->Click();
    b.nodes[1]->Click();  // another first-side node takes the selection
    EXPECT_FALSE(b.lit(0));
    b.nodes[3]->Click();
    EXPECT_TRUE(b.lines[1]->activeSelf());
    EXPECT_TRUE(b.spy->states.empty());
    b.nodes[1]->Click();  // joined: deaf
    EXPECT_EQ(b.manager->mChooseItem.get(), nullptr);
    // Pair 1-3 is already joined, so joining 0-2 completes the board. The win arrives only now,
    // with both lines shown.
    b.nodes[0]->Click();
    b.nodes[2]->Click();
    EXPECT_EQ(b.spy->states, std::vector<std::string>{"S_Win"});

    b.manager->ResetAll();
    EXPECT_FALSE(b.lines[0]->activeSelf() || b.lines[1]->activeSelf());
    EXPECT_FALSE(b.nodes[0]->IsChoosed());
}

// Nodes 0 and 2 are in the same group, but after node 2's list is emptied they have no line in
// common. The tap still has to clear the selection, or node 0 would stay selected and catch the
// next tap.
TEST(PairingBoard, PartnersWithoutASharedLineJoinNothingButStillClear) {
    Board b;
    b.nodes[2]->lines = {};
    b.nodes[0]->Click();
    b.nodes[2]->Click();
    EXPECT_FALSE(b.nodes[0]->IsChoosed() || b.nodes[2]->IsChoosed());
    EXPECT_FALSE(b.lines[0]->activeSelf());
    EXPECT_EQ(b.manager->mChooseItem.get(), nullptr);
}

// ---- Luban lock ---------------------------------------------------------------

struct Lock : Scene {
    eng::Object* root = nullptr;
    StateSpy* spy = nullptr;
    JLubanLockManager* manager = nullptr;
    std::vector<JLubanItem*> p;
    // follow[i]: the pieces taking piece i frees.
    explicit Lock(const std::vector<std::vector<int>>& follow) {
        root = &make("Lock");
        spy = root->add<StateSpy>();
        for (size_t i = 0; i < follow.size(); ++i) {
            eng::Object& o = make("P" + std::to_string(i), root);
            o.add<eng::render::SpriteRenderer>();
            p.push_back(o.add<JLubanItem>());
        }
        for (size_t i = 0; i < follow.size(); ++i)
            for (int f : follow[i]) p[i]->lubanArray.emplace_back(p[static_cast<size_t>(f)]);
        manager = root->add<JLubanLockManager>();
        // A grey clearly below 1, so that a piece restored to full colour can be told from a
        // greyed one by its red channel alone.
        manager->tColor = {0.4f, 0.4f, 0.4f, 1};
        frames();
    }
    LuBanItemType state(int i) const { return p[static_cast<size_t>(i)]->luBanItemType; }
};

// Taking piece 0 frees 1 and greys 2, and taking 1 frees 2. Piece 2 frees nothing, which would be
// a dead end if any piece were left; as the last one it is the win.
TEST(LubanLock, AValidOrderWinsOnceAndTheLastPieceNeedsNoFollowUps) {
    Lock l({{1}, {2}, {}});
    l.p[0]->Click();
    EXPECT_EQ(l.state(0), LuBanItemType::Hide);
    EXPECT_EQ(l.state(1), LuBanItemType::CanClick);
    EXPECT_EQ(l.state(2), LuBanItemType::NoClick);
    l.p[2]->Click();  // greyed: nothing
    EXPECT_EQ(l.state(2), LuBanItemType::NoClick);
    l.p[1]->Click();
    l.p[2]->Click();
    EXPECT_EQ(l.spy->states, std::vector<std::string>{"S_Win"});
    // The fade needs a few frames before it switches the object off. The tap afterwards goes to a
    // piece already taken and must not report a second win.
    l.frames(12);
    EXPECT_FALSE(l.p[2]->object().activeSelf());
    l.p[2]->Click();
    EXPECT_EQ(l.spy->states.size(), 1u);
}

// Piece 1 frees only piece 0, which is already out, so piece 2 remains with no way to reach it.
// The lock reports the loss and puts all three pieces back by itself.
TEST(LubanLock, ADeadEndRebuildsAndNoFadeLeftRunningHidesARestoredPiece) {
    // Piece 1 frees 0, already out: a dead end while 2 remains.
    Lock l({{1}, {0}, {}});
    l.p[0]->Click();
    l.frames(2);  // piece 0's fade is under way
    l.p[1]->Click();
    EXPECT_EQ(l.spy->states, std::vector<std::string>{"S_Lose"});
    // Longer than the 12 frames in which the test above sees a taken piece disappear. A fade still
    // running from before the rebuild would have reached its end by now and hidden piece 0 again.
    l.frames(20);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.state(i), LuBanItemType::CanClick) << i;
        EXPECT_TRUE(l.p[static_cast<size_t>(i)]->object().activeSelf()) << i;
        EXPECT_FLOAT_EQ(l.p[static_cast<size_t>(i)]->mSpriteRenderer->color.a, 1.0f) << i;
        EXPECT_FLOAT_EQ(l.p[static_cast<size_t>(i)]->mSpriteRenderer->color.r, 1.0f) << i;
    }
    // Taken pieces never come back as follow-ups; only a reset does.
    Lock m({{1}, {0, 2}, {}});
    m.p[0]->Click();
    m.p[1]->Click();
    EXPECT_EQ(m.state(0), LuBanItemType::Hide);
    EXPECT_EQ(m.state(2), LuBanItemType::CanClick);
}

// ---- ball and holes -----------------------------------------------------------

TEST(BallHoleGrid, RollsStopAtEdgesBarriersAndTakeOnlyOpenEmptyHoles) {
    using E = BallHoleGrid::Entry;
    struct Case {
        const char* name;
        E at23;
        JHoleDir dir;
        BallHoleCell to;
        int hole;
    };
    // The ball starts at (2, 0) on a 5 by 5 grid, and Top raises the second number. A hole's
    // direction names its open side, so a ball rolling to the Top enters only a hole open at the
    // Bottom. Otherwise it stops one cell short, at (2, 2), as it does for a barrier or a filled
    // hole.
    const Case cases[] = {
        {"nothing above: the edge", E{}, JHoleDir::Top, {2, 4}, -1},
        {"barrier: in front", E{E::Barrier}, JHoleDir::Top, {2, 2}, -1},
        {"hole open below: in", E{E::Hole, JHoleDir::Bottom, false, 7}, JHoleDir::Top, {2, 3}, 7},
        {"hole open above: in front",
         E{E::Hole, JHoleDir::Top, false, 7},
         JHoleDir::Top,
         {2, 2},
         -1},
        {"filled hole: in front", E{E::Hole, JHoleDir::Bottom, true, 7}, JHoleDir::Top, {2, 2}, -1},
        {"rolling down from (2, 0): stays", E{}, JHoleDir::Bottom, {2, 0}, -1},
    };
    for (const Case& c : cases) {
        BallHoleGrid g(5, 5);
        // A default entry is an empty cell, so there is nothing to place and the ball rolls on to
        // the edge at (2, 4).
        if (c.at23.kind != E::Empty) g.place({2, 3}, c.at23);
        auto r = g.roll({2, 0}, c.dir);
        EXPECT_EQ(r.target, c.to) << c.name;
        EXPECT_EQ(r.hole, c.hole) << c.name;
    }
    // Not square: 7 columns by 5 lines, the far corner reachable.
    BallHoleGrid wide(7, 5);
    // Seven columns end at 6 and five lines end at 4. A grid that mixed up its two sizes would
    // stop this roll at 4 or let the next one run past the last line.
    EXPECT_EQ(wide.roll({0, 0}, JHoleDir::Right).target, (BallHoleCell{6, 0}));
    EXPECT_EQ(wide.roll({6, 0}, JHoleDir::Top).target, (BallHoleCell{6, 4}));
    // place() refuses cells one past either edge, and a cell that is already taken: the second
    // barrier at (6, 4) is turned down although the first was accepted.
    EXPECT_FALSE(wide.place({7, 0}, E{E::Barrier}));
    EXPECT_FALSE(wide.place({0, 5}, E{E::Barrier}));
    EXPECT_TRUE(wide.place({6, 4}, E{E::Barrier}));
    EXPECT_FALSE(wide.place({6, 4}, E{E::Barrier}));
}

using taptest::ballHoleRow;

struct Tray : Scene {
    GameLevelAttrData data;
    eng::Object* root = nullptr;
    JBallHoleManager* manager = nullptr;
    std::vector<std::vector<int>> events;
    eng::Object* tmpl(const std::string& name, int looks) {
        return taptest::looksTemplate(*fx.world, name, looks);
    }
    // Everything the manager reads at start has to be in place before the frames at the end:
    // templates, rows, speed and level data. A test that wants a saved tray fills data before it
    // calls build().
    void build(std::vector<BallHoleVo> rows, int cols = 7, int lines = 5, float speed = 6) {
        root = &make("Tray");
        manager = root->add<JBallHoleManager>();
        manager->rowNum = cols;
        manager->lineNum = lines;
        manager->ballMoveSpeed = speed;
        manager->ballPref = tmpl("Ball", 2);
        manager->holePrefs = {tmpl("HoleA", 2), tmpl("HoleB", 2)};
        manager->barrierPref = tmpl("Rock", 0);
        manager->mRows = std::move(rows);
        manager->mData = &data;
        // The announcements are recorded as pairs of numbers. The listener is registered with root
        // as its owner, so it can be removed by that key, and it is in place before the tray's
        // first frame.
        Vantor::VTEventManager::SP().AddEvent(
            "E_BallHoleAddtion",
            [this](const std::string&, const Vantor::VTEventArgs& a) {
                events.push_back({a.Get<int>(0), a.Get<int>(1)});
            },
            root);
        frames();
    }
    // The event manager is shared by all tests and the listener captures this fixture, so it must
    // be gone before the fixture is. Removing by root leaves the listeners of another tray alone.
    ~Tray() { Vantor::VTEventManager::SP().RemoveAllEvent(root); }
    JBallItem& ball() { return *manager->mBall; }
    void roll(JHoleDir d) {
        manager->MoveBallByDir(d);
        frames(90);
    }
    // Holes are found by template number, which is enough because each template is used by at most
    // one accepted hole in these rows. The result is null when no hole uses it.
    JHoleItem* hole(int tmplIndex) {
        for (auto& it : manager->mItems)
            if (auto* h = dynamic_cast<JHoleItem*>(it.get()); h && h->prefIndex == tmplIndex)
                return h;
        return nullptr;
    }
};

TEST(BallHoles, AHoledBallFillsItsHoleComesBackAndIsAnnounced) {
    Tray t;
    // The ball at (2, 0); hole A at (0, 0) open to the right, hole B at (6, 4)
    // open below, on a 7x5 tray.
    t.build({ballHoleRow(1, BallHoleType::Ball, 2, 0),
             ballHoleRow(2, BallHoleType::Hole, 0, 0, JHoleDir::Right, 0),
             ballHoleRow(3, BallHoleType::Hole, 6, 4, JHoleDir::Bottom, 1),
             ballHoleRow(4, BallHoleType::Barrier, 4, 0)});
    // The ball rolls from (2, 0) into hole A at (0, 0), whose open side faces it. The second
    // direction comes before any frame has passed and must not be queued, or the ball would have
    // left its start cell by the checks below.
    t.manager->MoveBallByDir(JHoleDir::Left);
    t.manager->MoveBallByDir(JHoleDir::Right);  // ignored while rolling
    t.frames(90);
    EXPECT_EQ(t.events, (std::vector<std::vector<int>>{{0, 0}}));
    EXPECT_EQ(t.ball().posIndexArray, (BallHoleCell{2, 0}));
    EXPECT_EQ(t.ball().mIndex, 1);
    // The hole remembers which ball filled it, here ball 0, while the ball itself moves on to look
    // 1 and returns to its start cell. That cell is also what the level data saves.
    EXPECT_EQ(t.hole(0)->mFillIndex, 0);
    EXPECT_EQ(t.data.ballHoleIndex, (JBallHoleIndex{2, 0}));
    t.roll(JHoleDir::Right);  // stops in front of the rock at (4, 0)
    EXPECT_EQ(t.ball().posIndexArray, (BallHoleCell{3, 0}));
    t.roll(JHoleDir::Top);
    t.roll(JHoleDir::Right);
    EXPECT_EQ(t.ball().posIndexArray, (BallHoleCell{5, 4}));  // B opens below, not to the left
    // Hole B has to be entered from below: from (5, 4) the ball goes down to (5, 0), right to (6,
    // 0), and then up column 6 into the hole at (6, 4). This uses the second of two looks, so the
    // ball is finished and hidden.
    t.roll(JHoleDir::Bottom);
    t.roll(JHoleDir::Right);
    t.roll(JHoleDir::Top);
    EXPECT_EQ(t.events.size(), 2u);
    EXPECT_TRUE(t.ball().finished);
    EXPECT_FALSE(t.ball().mOwner->activeSelf());
    // A wrong order: the reset leaves a playable tray, every hole empty.
    t.manager->ResetFunc();
    EXPECT_TRUE(t.ball().mOwner->activeSelf());
    EXPECT_FALSE(t.ball().isMoving);
    EXPECT_EQ(t.hole(0)->mFillIndex, -1);
    EXPECT_TRUE(t.data.ballHoleAddtions.empty());
    // Rolling left from (2, 0) reaches hole A again, which works only if the reset put the ball
    // back on its start cell and emptied the hole.
    t.roll(JHoleDir::Left);
    EXPECT_EQ(t.events.size(), 3u);
}

TEST(BallHoles, ASavedTrayComesBackAndBadRowsOrSavesAreRefused) {
    Tray t;
    // The position in the list is the ball and the value is the hole: ball 0 lies in hole 1 and
    // ball 1 in hole 0. The saved cell (3, 2) replaces the ball's start cell from its row.
    t.data.ballHoleAddtions = {1, 0};
    t.data.ballHoleIndex = {3, 2};
    testkit::LogCapture log;
    t.build({ballHoleRow(1, BallHoleType::Ball, 2, 0),
             ballHoleRow(2, BallHoleType::Hole, 0, 0, JHoleDir::Right, 0),
             ballHoleRow(3, BallHoleType::Hole, 6, 4, JHoleDir::Bottom, 1),
             ballHoleRow(4, BallHoleType::Barrier, 7, 0),                 // off the grid
             ballHoleRow(5, BallHoleType::Hole, 1, 1, JHoleDir::Top, 5),  // no such template
             ballHoleRow(6, BallHoleType::Barrier, 0, 0),                 // a taken cell
             ballHoleRow(7, static_cast<BallHoleType>(9), 1, 2)},         // no such kind
            7, 5, 0);
    EXPECT_TRUE(log.contains("BallHole\u7684\u4f4d\u7f6e\u4e0d\u6b63\u786e:7  0"));
    EXPECT_TRUE(log.contains("hole template 5"));
    EXPECT_TRUE(log.contains("taken cell"));
    EXPECT_TRUE(log.contains("BallHole\u7c7b\u578b\u4e0d\u5bf9:9"));
    EXPECT_TRUE(log.contains("ball speed 0 refused"));
    // Of the seven rows only the ball and the two holes remain. Each of the other four is refused
    // with its own message, and none of them stops the rest of the tray from being built.
    EXPECT_EQ(t.manager->mItems.size(), 3u);
    EXPECT_EQ(t.hole(1)->mFillIndex, 0);
    EXPECT_EQ(t.hole(0)->mFillIndex, 1);
    // Both looks used: finished, not a blank ball that still rolls.
    EXPECT_TRUE(t.ball().finished);
    EXPECT_EQ(t.ball().posIndexArray, (BallHoleCell{3, 2}));

    struct Bad {
        std::vector<int> list;
        JBallHoleIndex at;
        const char* says;
    };
    // The first list uses hole 0 twice, the second names a hole 2 that this tray does not have,
    // and the third has three balls for two holes. The last list is fine, but column 9 lies
    // outside the seven columns.
    const Bad bad[] = {{{0, 0}, {-1, -1}, "ballHoleAddtions"},
                       {{2}, {-1, -1}, "ballHoleAddtions"},
                       {{0, 1, 0}, {-1, -1}, "ballHoleAddtions"},
                       {{0}, {9, 1}, "outside the 7x5 grid"}};
    for (const Bad& b : bad) {
        Tray u;
        u.data.ballHoleAddtions = b.list;
        u.data.ballHoleIndex = b.at;
        testkit::LogCapture l2;
        u.build({ballHoleRow(1, BallHoleType::Ball, 2, 0),
                 ballHoleRow(2, BallHoleType::Hole, 0, 0, JHoleDir::Right, 0),
                 ballHoleRow(3, BallHoleType::Hole, 6, 4, JHoleDir::Bottom, 1)});
        EXPECT_TRUE(l2.contains(b.says)) << b.says;
        // A refused save is dropped as a whole: the ball is not finished and stands on the cell
        // its row gives, (2, 0), as in a new tray.
        EXPECT_FALSE(u.ball().finished);
        EXPECT_EQ(u.ball().posIndexArray, (BallHoleCell{2, 0}));
    }
}

}  // namespace
