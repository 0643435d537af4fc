// The drag puzzles in a headless world with the game root and its save: the
// Tower of Hanoi, sliding blocks, the packing and line boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/fsm/fsm.h"
#include "engine/input/event_data.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "flow_fixture.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/minigames/board/board_manager.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/core/minigame_types.h"
#include "game/minigames/drag_puzzles_types.h"
#include "game/minigames/drivers/j_exchange_com.h"
#include "game/minigames/hanoi/hanoi_manager.h"
#include "game/minigames/jigsaw/pintu_manager.h"
#include "game/minigames/sliding/hrd_manager.h"

namespace {

using Tesk::IPieceInfo;
using Tesk::PieceDirType;

// Log lines while it lives.
struct LogLines {
    // Collected in the order they were logged, so a test can look for a reason after the action
    // that should have logged it.
    std::vector<std::string> lines;
    eng::LogSink previous;
    // The sink captures this object's address, so the object has to stay where it was built for as
    // long as the sink is installed.
    LogLines() {
        previous =
            eng::log::setSink([this](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // Puts back the sink found at construction. Two of these alive at once therefore have to end
    // in reverse order, as nested scopes do.
    ~LogLines() { eng::log::setSink(previous); }
    bool has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Neither state has an action or a transition, so the machine stays in S_Play until code sets
// S_Win from outside. That makes the state name a direct record of a reported win.
const char* kWinMachine =
    R"({"type": "Fsm", "name": "M", "machine": {"start": "S_Play", "states": {"S_Play": {}, "S_Win": {}}}})";

struct DragFixture : flowtest::FlowFixture {
    // A derived fixture passes false when it has to write config tables first, and then calls
    // makeRoot itself, so that the tables exist by the time the game root is built.
    explicit DragFixture(bool withRoot = true) {
        Tesk::registerDragPuzzleTypes();
        fx.world->addSystem<eng::Physics2D>();
        fx.content.write("Prefabs/sprite_drag.json", R"({"name": "sprite_drag", "components": [
            {"type": "SpriteRenderer"}, {"type": "JDragEntry"}]})");
        if (withRoot) makeRoot();
    }
    Tesk::JGameSaveDataManager& save() { return *game->mJGameSaveDataManager(); }
    // The first path segment names a root object of the active scene and the rest is looked up
    // below it: "Hanoi/P2" finds root Hanoi, then its child P2. A path without a slash gives the
    // root itself, and a missing root gives null.
    eng::Object* find(const std::string& path) {
        const auto slash = path.find('/');
        eng::Object* r = fx.world->activeScene()->findRoot(path.substr(0, slash));
        return r && slash != std::string::npos ? r->find(path.substr(slash + 1)) : r;
    }
    // The path must name an existing object, because the result of find is dereferenced. An object
    // without a machine named M gives an empty string, which matches neither S_Play nor S_Win.
    std::string state(const std::string& path) {
        eng::Fsm* m = eng::Fsm::find(*find(path), "M");
        return m ? m->activeStateName() : "";
    }
    // Writes the same scene file again on each call and loads it, so a second call enters the room
    // anew over the same save. The two frames let the load and the start of the components finish
    // before a test looks at them.
    void scene(const std::string& objects) {
        fx.content.write("Scenes/Room1.json", R"({"objects": [)" + objects + "]}");
        load("Room1");
        fx.frames(2);
    }
};

// ---- Tower of Hanoi ----

struct HanoiFixture : DragFixture {
    // Builds the scene text but does not load it. A test can thus put a layout into the save first
    // and call enter() afterwards, which is when the puzzle reads it. The anchor count changes
    // just the pillars; the three disc prefabs are listed either way.
    explicit HanoiFixture(int anchors = 3) {
        for (int i = 0; i < 3; ++i)
            fx.content.write("Prefabs/Disc" + std::to_string(i) + ".json",
                             R"({"name": "weight_)" + std::to_string(i) +
                                 R"(", "components": [{"type": "SpriteRenderer"}]})");
        std::string pillars, refs;
        for (int i = 0; i < anchors; ++i) {
            pillars += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                       R"(", "components": [{"type": "BoxCollider2D", "size": [1, 2]}]})";
            refs += std::string(i ? "," : "") + "\"Hanoi/P" + std::to_string(i) + "\"";
        }
        layout = R"({"name": "Hanoi", "transform": {"position": [20, 3, 0]}, "components": [)" +
                 std::string(kWinMachine) +
                 R"(, {"type": "JHanoiManager", "itemOffset": 0.5,
                   "prefabArray": ["Prefabs/Disc0", "Prefabs/Disc1", "Prefabs/Disc2"],
                   "pillarRootPos": [)" +
                 refs + "]}], \"children\": [" + pillars + "]}";
    }
    void enter() { scene(layout); }
    // Valid after enter(), since the instance is dereferenced without a check.
    Tesk::JHanoiManager& hanoi() { return *Tesk::JHanoiManager::Instance(); }
    // A drop of pillar `from`'s top disc on pillar `to`, as the drag ends it;
    // false when the target refused it.
    bool move(int from, int to) {
        // Plays the two halves of a drop by hand, without the drag manager: the target pillar's
        // judge decides first, and OnDrop runs only if it agreed. A refusal leaves the pillars as
        // they were.
        auto& h = hanoi();
        const int top = h.mHanoiList[from]->hanoi->GetHanoiItem();
        Tesk::DragDataInfo info;
        info.otherData = h.mHanoiList[from];
        info.objectData = h.GetObjByIndex(top);
        auto* target = h.mHanoiList[to]->go->get<Tesk::JHanioDropCom>();
        if (!target->DropJudge(info)) return false;
        // The target's count is compared around OnDrop, so a drop that passed the judge but added
        // no disc still counts as refused.
        const auto before = h.mHanoiList[to]->hanoi->Count();
        target->OnDrop(info);
        return h.mHanoiList[to]->hanoi->Count() > before;
    }
    // One list per pillar with the top disc first, where a smaller number is a smaller disc. This
    // is the same shape as the saved layout, so both can be compared with the same literals.
    std::vector<std::vector<int>> pillars() {
        std::vector<std::vector<int>> out;
        for (auto& p : hanoi().mHanoiList) out.push_back(p->hanoi->GetIDArray());
        return out;
    }
    std::string layout;
};

TEST(Hanoi, StartsOnThePillarAndRefusesALargerDiscOnASmallerOne) {
    HanoiFixture f;
    f.enter();
    using L = std::vector<std::vector<int>>;
    // The whole tower begins on pillar 0 with disc 0 on top.
    EXPECT_EQ(f.pillars(), (L{{0, 1, 2}, {}, {}}));
    EXPECT_FALSE(f.save().GetHnt());  // nothing saved before a move
    EXPECT_TRUE(f.move(0, 1));
    EXPECT_FALSE(f.move(0, 1));  // disc 1 on disc 0
    EXPECT_FALSE(f.move(1, 1));  // onto its own pillar
    EXPECT_EQ(f.pillars(), (L{{1, 2}, {0}, {}}));
    EXPECT_TRUE(f.move(0, 2));
    // The save follows each accepted move: disc 1 left pillar 0 for the empty pillar 2, and disc 2
    // stays behind.
    EXPECT_EQ(*f.save().GetHnt(), (L{{2}, {0}, {1}}));
    // Discs sit on their pillar's anchor, one offset apart, in the root's space.
    eng::Object* d1 = f.hanoi().GetObjByIndex(1);
    EXPECT_EQ(d1->parent(), f.find("Hanoi/P2"));
    // The disc is a child of its anchor, so its local position is its height in the stack. As the
    // lowest disc it stands at 0 times the offset.
    EXPECT_FLOAT_EQ(d1->transform().localPosition().y, 0);
    f.move(1, 2);
    // Disc 0 lands on disc 1, one place up the stack: 1 times the itemOffset of 0.5.
    EXPECT_FLOAT_EQ(f.hanoi().GetObjByIndex(0)->transform().localPosition().y, 0.5f);
}

TEST(Hanoi, ASavedLayoutComesBackAndAWinIsReportedOnceOnTheThirdPillar) {
    HanoiFixture f;
    // Has to come before enter(), because the layout is taken from the save when the puzzle
    // starts.
    f.save().SetHnt({{2}, {0}, {1}});
    f.enter();
    using L = std::vector<std::vector<int>>;
    EXPECT_EQ(f.pillars(), (L{{2}, {0}, {1}}));
    // All three on pillar 1 do not win; all three on pillar 2 do.
    for (auto [from, to] : {std::pair{1, 2}, {0, 1}, {2, 0}, {2, 1}, {0, 1}})
        EXPECT_TRUE(f.move(from, to));
    // Traced from {2} {0} {1}: disc 0 goes to pillar 2, disc 2 to pillar 1, disc 0 to pillar 0,
    // then disc 1 and disc 0 onto disc 2. The tower is complete but on the middle pillar, so the
    // machine has to stay in S_Play.
    EXPECT_EQ(f.pillars(), (L{{}, {0, 1, 2}, {}}));
    EXPECT_EQ(f.state("Hanoi"), "S_Play");
    for (auto [from, to] : {std::pair{1, 2}, {1, 0}, {2, 0}, {1, 2}, {0, 1}, {0, 2}})
        EXPECT_TRUE(f.move(from, to));
    // Discs 1 and 2 stand on pillar 2 while disc 0 is still on pillar 1, one move short of the
    // win.
    EXPECT_EQ(f.state("Hanoi"), "S_Play");
    EXPECT_TRUE(f.move(1, 2));
    EXPECT_EQ(f.state("Hanoi"), "S_Win");
    // Won: the discs stay; nothing more is taken or reported.
    eng::Fsm::find(*f.find("Hanoi"), "M")->setState("S_Play");
    // The machine was put back to S_Play by hand just before, so a second report of the win would
    // show as S_Win in the next check.
    EXPECT_FALSE(f.move(2, 0));
    EXPECT_EQ(f.state("Hanoi"), "S_Play");
    // Entered again, the won layout stands and takes no drag.
    f.enter();
    // The win is worked out again from the saved layout, as the reload made a new manager.
    EXPECT_TRUE(f.hanoi().won());
    EXPECT_EQ(f.pillars(), (L{{}, {}, {0, 1, 2}}));
}

TEST(Hanoi, ABadSavedLayoutIsRefusedWithALogLineAndStartsOver) {
    using L = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        L saved;
        const char* reason;
    };
    // Each layout breaks one rule: known discs, no disc twice, no larger disc above a smaller one,
    // no disc left out, and one list for each of the three pillars. In "larger above smaller" the
    // list {1, 0} puts disc 1 on top of disc 0.
    const Case cases[] = {
        {"unknown disc", {{0, 1, 7}, {}, {}}, "unknown disc 7"},
        {"repeated disc", {{0, 1}, {1}, {2}}, "disc 1 saved twice"},
        {"larger above smaller", {{1, 0}, {2}, {}}, "on the smaller"},
        {"missing disc", {{0, 1}, {}, {}}, "disc 2 missing"},
        {"two pillars", {{0, 1, 2}, {}}, "2 pillars saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HanoiFixture f;
        f.save().SetHnt(c.saved);
        // Created before enter() because the refusal is logged while the scene starts.
        LogLines log;
        f.enter();
        EXPECT_TRUE(log.has(c.reason));
        EXPECT_TRUE(log.has("Tower of Hanoi Hanoi: saved layout refused"));
        EXPECT_EQ(f.pillars(), (L{{0, 1, 2}, {}, {}}));
        // Every disc is still there and can be moved.
        EXPECT_TRUE(f.move(0, 2));
    }
}

TEST(Hanoi, FewerThanThreePillarsLeaveThePuzzleEmpty) {
    // Three disc prefabs but two pillar anchors.
    HanoiFixture f(2);
    LogLines log;
    f.enter();
    EXPECT_TRUE(log.has("2 pillar anchors, needs 3"));
    EXPECT_FALSE(f.hanoi().usable());
    // With the list empty, move() and pillars indexed by number cannot be used on this fixture.
    EXPECT_TRUE(f.hanoi().mHanoiList.empty());
}

TEST(Hanoi, AnEmptyPillarStartsNoDragAndAResetIsKept) {
    HanoiFixture f;
    f.enter();
    f.move(0, 1);
    f.find("Hanoi")->sendMessage("ResetFunc");
    using L = std::vector<std::vector<int>>;
    // A reset writes the starting layout into the save instead of removing the record, so the
    // layout after a reset is what a later entry finds.
    EXPECT_EQ(*f.save().GetHnt(), (L{{0, 1, 2}, {}, {}}));
    eng::PointerEventData press;
    press.pointerId = eng::kMouseLeftId;
    // Pillar 2 holds no disc after the reset. The press goes straight to its listener, so no hit
    // test or camera is involved.
    f.find("Hanoi/P2")->get<Tesk::JTriggerListener>()->onBeginDrag(press);
    EXPECT_FALSE(Tesk::DragManager::SP().IsDraging());
}

// ---- sliding blocks ----

// A tray whose root stands away from the origin: a 4 x 1 strip, a wall to
// the right at x 4 (tray space), a 1 x 1 block at cell 0.
std::string tray(const std::string& block, const std::string& extra = "") {
    // The wall is centred at x 4.5 and 1 wide, so its left face lies at tray x 4, which is world x
    // 34 with the root at 30. It reaches from y -1 to 3 and so closes both rows of the grid. Text
    // passed as extra has to begin with its own comma, since it follows the block in the children
    // list.
    return R"({"name": "Tray", "transform": {"position": [30, -5, 0]}, "components": [)" +
           std::string(kWinMachine) + R"(, {"type": "JHrdManager", "origin": [0, 0], "cellSize": 1,
        "grideSize": [4, 2]}], "children": [
      {"name": "Wall", "transform": {"position": [4.5, 1, 0]},
       "components": [{"type": "Rigidbody2D", "bodyType": 2}, {"type": "BoxCollider2D", "size": [1, 4]}]},
      )" + block +
           extra + "]}";
}
// The collider is 0.96 wide in a cell of 1, which leaves 0.02 free on each side. Pressed against
// the wall, the block's centre is therefore at 34 - 0.48 = 33.52 in the world, a little beyond its
// cell centre at 33.5.
const char* kBlock = R"({"name": "Can", "tag": "Untagged", "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
        {"type": "BoxCollider2D", "size": [0.96, 0.96]},
        {"type": "JBlock_Dir", "isHorizontal": true, "initIndexInGrid": [0, 0]}]})";

// A first-finger pointer at `p` (one at a time: the next call reuses it).
eng::PointerEventData& at(eng::Vec2 p) {
    // One static event serves all callers that take the reference. Whoever changes a field for its
    // own use, or needs two events at once, copies it.
    static eng::PointerEventData d;
    // Cleared on each call so nothing set for an earlier event carries over into this one.
    d = eng::PointerEventData{};
    d.pointerId = 0;
    d.position = p;
    return d;
}

TEST(Sliding, GridPositionsAndSnapping) {
    DragFixture f;
    f.scene(tray(kBlock));
    auto& m = *Tesk::JHrdManager::Instance();
    // A block 2 wide at column 1 covers x 1 to 3, so its centre is x 2; one cell high in row 0
    // gives y 0.5.
    EXPECT_EQ(m.GetInitPos({1, 0}, 2, 1), (eng::Vec2{2, 0.5f}));
    // Exactly halfway between columns 1 and 2: the lower column.
    EXPECT_EQ(m.GetNearPos({2, 0.5f}, 1, 1), (eng::Vec2{1.5f, 0.5f}));
    // The block stands at its cell in the tray's space, wherever the tray is.
    const eng::Vec3 w = f.find("Tray/Can")->transform().position();
    // Cell 0 has its centre at (0.5, 0.5) in the tray; with the root at (30, -5) that is (30.5,
    // -4.5).
    EXPECT_FLOAT_EQ(w.x, 30.5f);
    EXPECT_FLOAT_EQ(w.y, -4.5f);
}

TEST(Sliding, AFlickAtTheWallStopsAtTheWallAndOnlyAlongItsAxis) {
    DragFixture f;
    f.scene(tray(kBlock));
    eng::Object& can = *f.find("Tray/Can");
    auto* block = can.get<Tesk::JBlock_Dir>();
    // No camera: screen points are world points. A flick of 50 units in one
    // step, and a pull downwards the block may not follow.
    block->onPointerDown(at({30.5f, -4.5f}));
    block->onDrag(at({80.5f, -9.5f}));
    const auto v = can.get<eng::Rigidbody2D>()->velocity();
    // The pull went 5 units down as well, but a horizontal block drops the vertical part.
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_LE(v.x, 20.001f);  // capped at maxCellsPerSecond
    float furthest = 0;
    // The furthest point is kept over the whole run, because a block that went through the wall
    // and was pushed back would look right at the end.
    for (int i = 0; i < 60; ++i) {
        f.fx.frames(1);
        furthest = std::max(furthest, can.transform().position().x);
    }
    // The wall's face is at 34 (tray 4): the block's right edge never passes it.
    EXPECT_LE(furthest, 33.52f + 0.05f);
    // Without this lower bound a block that did not move at all would pass the check above.
    EXPECT_GT(furthest, 33.3f);
    EXPECT_NEAR(can.transform().position().y, -4.5f, 1e-3);
    block->onPointerUp(at({80.5f, -9.5f}));
    // The release point is far beyond the wall, but the snap starts from where the block stands.
    // Near 33.52 the closest cell is column 3, with its centre at 30 + 3 + 0.5.
    EXPECT_FLOAT_EQ(can.transform().position().x, 33.5f);  // snapped to cell 3
    EXPECT_EQ(can.get<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Kinematic);
}

TEST(Sliding, TheMainBlockAtTheExitWinsOnceAndResetWaitsATenth) {
    DragFixture f;
    std::string main = kBlock;
    // The 8 is the length of "Untagged". If that tag were no longer in the block's text, find
    // would give npos and replace would throw.
    main.replace(main.find("Untagged"), 8, "Main Block");
    f.scene(
        tray(main, R"(, {"name": "Gate", "tag": "Exit", "transform": {"position": [3.5, 0.5, 0]},
        "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}]})"));
    eng::Object& can = *f.find("Tray/Can");
    auto* block = can.get<Tesk::JBlock_Dir>();
    // The pull is just 0.2 to the right, yet the block reaches the exit: the velocity set by the
    // drag event lasts over the following frames without a further event. The gate begins at tray
    // x 3.25, so the block's edge touches it when its centre is at 2.77.
    block->onPointerDown(at({30.5f, -4.5f}));
    block->onDrag(at({30.7f, -4.5f}));
    // Ends at the win or after 60 frames, so a block that does not arrive fails the next check
    // instead of looping on.
    for (int i = 0; i < 60 && f.state("Tray") != "S_Win"; ++i) f.fx.frames(1);
    EXPECT_EQ(f.state("Tray"), "S_Win");  // before release
    EXPECT_TRUE(block->dragging());
    block->onPointerUp(at({30.7f, -4.5f}));
    // Won: a new press moves nothing.
    block->onPointerDown(at({33.5f, -4.5f}));
    EXPECT_FALSE(block->dragging());
    f.find("Tray")->sendMessage("ResetFunc");
    f.fx.frames(3);
    // Three frames after the message the block is still away from its start at 30.5; the reset has
    // not run yet.
    EXPECT_GT(can.transform().position().x, 31);
    f.fx.frames(6);
    // Nine frames in all take it past the delay, and the block is back at the centre of cell 0.
    EXPECT_FLOAT_EQ(can.transform().position().x, 30.5f);
}

// ---- boards ----

// A 2 x 4 packing board standing away from the origin, with a collider over
// it, and its pieces beside it.
std::string packingBoard(const std::vector<std::pair<int, eng::Vec2>>& pieces) {
    // Each entry pairs a shape number with a start position in the board's space. Shape numbers
    // count from 0, so 6 is Shape7.
    std::string children, refs;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& [shape, pos] = pieces[i];
        // Each piece begins with a comma because the Cells object always comes before it in the
        // children; the reference list has no such first entry and needs the comma between items
        // only.
        children += R"(, {"name": "Piece)" + std::to_string(i) +
                    R"(", "transform": {"position": [)" + std::to_string(pos.x) + ", " +
                    std::to_string(pos.y) +
                    R"(, 0]}, "components": [{"type": "SpriteRenderer", "sortingOrder": 3},
                     {"type": "JPieceCom_Normal", "shapeType": )" +
                    std::to_string(shape) + "}]}";
        refs += std::string(i ? "," : "") + "\"Board/Piece" + std::to_string(i) + "\"";
    }
    // Cell centres run from x 0 to 3 and y 0 to 1. The collider of 4 by 2 moved by (1.5, 0.5) thus
    // covers exactly the cells, from -0.5 to 3.5 and from -0.5 to 1.5.
    return R"({"name": "Board", "transform": {"position": [-10, 4, 0]}, "components": [)" +
           std::string(kWinMachine) +
           R"(, {"type": "BoxCollider2D", "size": [4, 2], "offset": [1.5, 0.5]},
        {"type": "JBoardManager_Normal", "boardIndex": 3, "lineSize": 2, "rowSize": 4,
         "beginPos": [0, 0, 0], "pieceSizeH": 1, "pieceSizeV": 1, "dragMin": [-3, -4], "dragMax": [5, 3],
         "JPieceComAry": [)" +
           refs + "]}], \"children\": [{\"name\": \"Cells\"}" + children + "]}";
}

struct BoardFixture : DragFixture {
    Tesk::JBoardManager_Normal& board() {
        return *find("Board")->get<Tesk::JBoardManager_Normal>();
    }
    Tesk::JPieceCom_Normal& piece(int i) {
        return *find("Board/Piece" + std::to_string(i))->get<Tesk::JPieceCom_Normal>();
    }
    // A drag of piece i to a point in the board's space, as the finger does
    // it (no camera: screen points are world points).
    void drop(int i, eng::Vec2 local, int finger = 0) {
        auto& p = piece(i);
        // The added vector is the root position written in packingBoard; the two have to change
        // together.
        const eng::Vec2 w = local + eng::Vec2{-10, 4};
        auto d = at(w);
        d.pointerId = finger;
        // The drag already begins at the target point, not at the piece. The tests expect the
        // piece to end there, so its centre goes to the pointer and keeps no distance from the
        // place where it was taken.
        p.onBeginDrag(d);
        p.onDrag(d);
        p.onEndDrag(d);
    }
    const std::vector<std::vector<int>>& cells() { return board().mBoardLayOut->boardLayout; }
};

TEST(PackingBoard, AShapeCoversItsCellsAndAMisfitGoesBack) {
    BoardFixture f;
    // Shape7 (0001 / 1111), two 1 x 3 bars, a single cell.
    f.scene(packingBoard({{6, {-2, -2}}, {2, {-2, -3}}, {0, {4, -3}}, {0, {4, -2}}}));
    // Shape7's top-left cell on line 0, column 0: its centre is 1.5 right and
    // 0.5 down of that cell (line 0 is the top, y 1).
    f.drop(0, {1.5f, 0.5f});
    using G = std::vector<std::vector<int>>;
    EXPECT_EQ(f.cells(), (G{{0, 0, 0, 1}, {1, 1, 1, 1}}));
    EXPECT_FLOAT_EQ(f.piece(0).transform().localPosition().x, 1.5f);
    // A bar onto the covered line goes back where it was before the drag.
    f.drop(1, {1, 0});
    EXPECT_EQ(f.cells(), (G{{0, 0, 0, 1}, {1, 1, 1, 1}}));
    EXPECT_FLOAT_EQ(f.piece(1).transform().localPosition().x, -2);
    EXPECT_FLOAT_EQ(f.piece(1).transform().localPosition().y, -3);
    // Dropped beside the board it stays there, off the board, and is saved.
    f.drop(1, {-2.5f, -3.5f});
    EXPECT_FLOAT_EQ(f.piece(1).transform().localPosition().x, -2.5f);
    // Records are kept by board index, here 3, and by the piece's place in JPieceComAry as text.
    const IPieceInfo* rec = f.save().GetPieceInfo(3).Find("1");
    ASSERT_TRUE(rec);
    // A piece beside the board has no cell, shown by -1, and its place is then given by the
    // position.
    EXPECT_EQ(rec->indexX, -1);
    EXPECT_DOUBLE_EQ(rec->posX, -2.5);
    // Dragged past the board's limits it stops at them.
    auto& p = f.piece(3);
    // In the board's space the pointer is at (110, -104), outside dragMin and dragMax on both
    // axes.
    auto d = at({100, -100});
    p.onBeginDrag(d);
    p.onDrag(d);
    EXPECT_FLOAT_EQ(p.transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(p.transform().localPosition().y, -4);
    p.onEndDrag(d);
    // A second finger moves nothing.
    f.drop(2, {0, 1}, 1);
    EXPECT_EQ(f.cells()[0][0], 0);
}

TEST(PackingBoard, TheLastPieceWinsOnceAndThePlacesComeBack) {
    BoardFixture f;
    // Shape7, a 1 x 2 bar, a single cell.
    const std::vector<std::pair<int, eng::Vec2>> pieces = {
        {6, {-2, -2}}, {1, {-2, -3}}, {0, {4, -3}}};
    f.scene(packingBoard(pieces));
    f.drop(0, {1.5f, 0.5f});
    // Moved on the board twice, the bar is still listed once.
    f.drop(1, {1.5f, 1});
    // Centre 0.6 is nearest to 0.5, so the bar now covers columns 0 and 1. Its old cell in column
    // 2 has to be freed, or the last piece would find no room.
    f.drop(1, {0.6f, 1});
    EXPECT_EQ(f.board().mBoardLayOut->mPieceList.size(), 2u);
    using G = std::vector<std::vector<int>>;
    EXPECT_EQ(f.cells(), (G{{1, 1, 0, 1}, {1, 1, 1, 1}}));
    // Inside the drag limits but off the grid, so the piece keeps exactly this position and the
    // board is not yet full.
    f.drop(2, {-2.8f, -3.8f});  // left beside the board
    EXPECT_EQ(f.state("Board"), "S_Play");
    // Restart over the same save: every piece where it stood.
    f.restart();
    f.scene(packingBoard(pieces));
    // The bar comes back at the centre of its cells, 0.5, and not at 0.6 where the finger let go.
    EXPECT_FLOAT_EQ(f.piece(1).transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(f.piece(2).transform().localPosition().x, -2.8f);
    EXPECT_EQ(f.cells(), (G{{1, 1, 0, 1}, {1, 1, 1, 1}}));
    // Equally near columns 2 and 3: the lower column, the last free cell.
    f.drop(2, {2.5f, 1});
    // Column 3 is covered by Shape7, so rounding to the upper column would have sent the piece
    // back.
    EXPECT_EQ(f.cells()[0][2], 1);
    EXPECT_EQ(f.state("Board"), "S_Win");
    // Set back by hand so that a second report would be visible.
    eng::Fsm::find(*f.find("Board"), "M")->setState("S_Play");
    f.drop(2, {-2, -2});  // won: nothing moves, nothing more is reported
    EXPECT_EQ(f.cells()[0][2], 1);
    EXPECT_EQ(f.state("Board"), "S_Play");
    f.find("Board")->sendMessage("ResetFunc");
    EXPECT_FLOAT_EQ(f.piece(0).transform().localPosition().x, -2);
    // Here a reset empties the records, so the pieces' places come from the scene again.
    EXPECT_EQ(f.save().GetPieceInfo(3).Count(), 0u);
}

TEST(PackingBoard, SavedPlacesThatCannotStandAreRefused) {
    struct Case {
        const char* what;
        IPieceInfo a, b;
        const char* reason;
    };
    const Case cases[] = {
        {"overlap", {1, 0.5, 0, 0, {}}, {1, 1, 0, 1, {}}, "piece 1 does not fit"},
        {"off the grid", {1, 0.5, 1, 2, {}}, {1, 1, -1, -1, {}}, "piece 0 does not fit"},
        {"half placed", {1, 0.5, -1, 0, {}}, {1, 1, -1, -1, {}}, "piece 0 is half on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        f.save().GetPieceInfo(3).Set("0", c.a);
        f.save().GetPieceInfo(3).Set("1", c.b);
        LogLines log;
        f.scene(packingBoard({{6, {-2, -2}}, {2, {-2, -3}}}));
        EXPECT_TRUE(log.has(c.reason));
        EXPECT_TRUE(log.has("Board 3"));
        // One bad record refuses the whole layout: in the overlap case piece 0 would fit by
        // itself, and it still goes back to its scene position.
        EXPECT_FLOAT_EQ(f.piece(0).transform().localPosition().x, -2);
        EXPECT_FLOAT_EQ(f.piece(1).transform().localPosition().y, -3);
        for (auto& line : f.cells())
            for (int v : line) EXPECT_EQ(v, 0);
    }
}

TEST(PieceShapes, TheFourteenShapes) {
    auto& f = Tesk::PieceShapeFactory::SP();
    using S = Tesk::PieceShape;
    using T = Tesk::PieceShapeType;
    EXPECT_EQ(*f.CreateShape(T::Shape8), (S{{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {1, 1, 1, 1, 1}}));
    EXPECT_EQ(*f.CreateShape(T::Shape13), (S{{1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}));
    // Lines by columns for each shape in enum order, so entry 7, {3, 5}, is Shape8.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {2, 2}, {2, 4},
                                         {3, 5}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {6, 2}, {4, 2}};
    for (int i = 0; i < 14; ++i) {
        auto s = f.CreateShape(static_cast<T>(i));
        ASSERT_TRUE(s);
        EXPECT_EQ(static_cast<int>(s->size()), sizes[i].first) << i;
        EXPECT_EQ(static_cast<int>((*s)[0].size()), sizes[i].second) << i;
    }
    // One past the last shape gives null, not an empty shape.
    EXPECT_FALSE(f.CreateShape(static_cast<T>(14)));
}

// A 1 x 3 line whose pieces feed no puzzle here (the cell is optional).
std::string lineBoard(const std::vector<int>& slots) {
    std::string children, refs;
    for (size_t i = 0; i < slots.size(); ++i) {
        children +=
            std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
            R"(", "components": [{"type": "JPieceCom_Group", "originIndexX": 0, "originIndexY": )" +
            std::to_string(slots[i]) + "}]}";
        refs += std::string(i ? "," : "") + "\"Gauge/S" + std::to_string(i) + "\"";
    }
    // Slots are 0.5 apart from the line's beginning, so slots 0, 1 and 2 stand at x 0, 0.5 and 1.
    return R"({"name": "Gauge", "transform": {"position": [7, 7, 0]}, "components": [
        {"type": "JBoardManager_Group", "boardIndex": 5, "beginAry": [[0, 0, 0]], "offsetValue": 0.5,
         "lengthAry": 3, "pieceCom": [)" +
           refs + "]}], \"children\": [" + children + "]}";
}

struct LineFixture : DragFixture {
    Tesk::JPieceCom_Group& piece(int i) {
        return *find("Gauge/S" + std::to_string(i))->get<Tesk::JPieceCom_Group>();
    }
    void tap(int i) {
        auto d = at({});
        piece(i).onPointerClick(d);
    }
    int slot(int i) { return piece(i).mPiece.pieceInfo.indexY; }
};

TEST(LineBoard, ATapMovesOnOrTurnsBack) {
    LineFixture f;
    f.scene(lineBoard({0, 1, 2}));
    f.tap(1);  // both neighbours taken: it stays, nothing is saved
    EXPECT_EQ(f.slot(1), 1);
    // A tap without a move writes no record.
    EXPECT_EQ(f.save().GetPieceInfo(5).Count(), 0u);

    LineFixture g;
    g.scene(lineBoard({0, 1}));
    // Placed at its slot's position, not the editor's.
    EXPECT_FLOAT_EQ(g.piece(1).transform().localPosition().x, 0.5f);
    g.tap(1);
    EXPECT_EQ(g.slot(1), 2);
    EXPECT_EQ(g.piece(1).mPiece.pieceInfo.dir, PieceDirType::Right);
    EXPECT_FLOAT_EQ(g.piece(1).transform().localPosition().x, 1);
    // Turning and moving happen in the same tap: from slot 2 there is no slot to the right, so the
    // direction becomes Left and the piece goes to slot 1 at once.
    g.tap(1);  // the end of the line: back the other way
    EXPECT_EQ(g.slot(1), 1);
    EXPECT_EQ(g.piece(1).mPiece.pieceInfo.dir, PieceDirType::Left);
    EXPECT_EQ(g.save().GetPieceInfo(5).Find("1")->indexY, 1);
    // Locked by the level once its puzzle is solved: taps move nothing.
    g.find("Gauge")->sendMessage("SetLocked", std::any(true));
    g.tap(1);
    // Slot 0 is taken but slot 2 is free to turn to, so it is the lock that holds the piece here.
    EXPECT_EQ(g.slot(1), 1);
    // Entered again: found as left.
    g.restart();
    g.scene(lineBoard({0, 1}));
    EXPECT_EQ(g.slot(1), 1);
    // The direction is saved along with the slot; without it the next tap after a return could go
    // the other way.
    EXPECT_EQ(g.piece(1).mPiece.pieceInfo.dir, PieceDirType::Left);
}

TEST(LineBoard, SavedPlacesThatCannotStandAreRefused) {
    struct Case {
        const char* what;
        IPieceInfo saved;
        const char* reason;
    };
    // The line runs sideways, so Left and Right are the directions a record may hold. The line has
    // three slots, 0 to 2, which makes slot 3 the first one outside, and slot 0 is already held by
    // the record of piece 0.
    const Case cases[] = {
        {"direction up", {1, 0, 0, 2, PieceDirType::Tap}, "has direction 0"},
        {"direction down", {1, 0, 0, 2, PieceDirType::Bottom}, "has direction 1"},
        {"another line", {1, 0, 1, 2, PieceDirType::Left}, "off its line"},
        {"past the end", {1, 0, 0, 3, PieceDirType::Left}, "outside the line"},
        {"on a taken slot", {1, 0, 0, 0, PieceDirType::Left}, "shares its slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineFixture f;
        // A valid record for piece 0, so the refusal in each case comes from piece 1.
        f.save().GetPieceInfo(5).Set("0", {0, 0, 0, 0, PieceDirType::Right});
        f.save().GetPieceInfo(5).Set("1", c.saved);
        LogLines log;
        f.scene(lineBoard({0, 1}));
        EXPECT_TRUE(log.has(c.reason));
        EXPECT_EQ(f.slot(0), 0);
        EXPECT_EQ(f.slot(1), 1);
        EXPECT_EQ(f.piece(1).mPiece.pieceInfo.dir, PieceDirType::Right);
        // The valid record goes too: a refused layout is cleared as a whole, and both pieces start
        // from the slots in the scene with direction Right.
        EXPECT_EQ(f.save().GetPieceInfo(5).Count(), 0u);
    }
}

TEST(LineBoard, TheSlotsFeedTheirPuzzleAndAWonPuzzleKeepsThePiecesStill) {
    // The root is made further down, after the answer table has been written.
    DragFixture f(false);
    Tesk::registerMiniGameTypes();
    f.fx.content.write("Configs/MTAnswerCfg0.json", R"([{"ID": 9, "InitIntArray": [0, 0],
        "AnswerIntArray": [2, 1], "AnswerTypeCount": 3, "IsCheckATime": true}])");
    f.makeRoot();
    // Two lines of three slots; each piece carries the cell of its line.
    f.scene(R"({"name": "Gauge", "components": [)" + std::string(kWinMachine) +
            R"(, {"type": "JGamePlayContext", "playType": 5, "mtIndex": 9},
        {"type": "JBoardManager_Group", "boardIndex": 6, "beginAry": [[0, 0, 0], [0, -1, 0]], "offsetValue": 0.5,
         "lengthAry": 3, "pieceCom": ["Gauge/S0", "Gauge/S1"]}], "children": [
        {"name": "S0", "components": [{"type": "JPieceCom_Group", "originIndexX": 0},
                                      {"type": "JGamePlayCell", "index": 0, "isResponseClick": false}]},
        {"name": "S1", "components": [{"type": "JPieceCom_Group", "originIndexX": 1},
                                      {"type": "JGamePlayCell", "index": 1, "isResponseClick": false}]}]})");
    auto tap = [&](int i) {
        auto& d = at({});
        f.find("Gauge/S" + std::to_string(i))->get<Tesk::JPieceCom_Group>()->onPointerClick(d);
    };
    // Both pieces start at slot 0 of their own line, so one tap each gives the puzzle values 1 and
    // 1 against the answer 2 and 1.
    tap(0);
    tap(1);
    EXPECT_EQ(*f.save().GetPuzzleData(9), (std::vector<int>{1, 1}));
    EXPECT_EQ(f.state("Gauge"), "S_Play");
    // Piece 0 reaches slot 2, which completes the answer 2, 1.
    tap(0);
    EXPECT_EQ(f.state("Gauge"), "S_Win");
    tap(0);  // won: the piece stays at slot 2
    // An unlocked piece at the end of its line would have turned back to slot 1.
    EXPECT_EQ(f.find("Gauge/S0")->get<Tesk::JPieceCom_Group>()->mPiece.pieceInfo.indexY, 2);
    EXPECT_EQ(*f.save().GetPuzzleData(9), (std::vector<int>{2, 1}));
}

// ---- jigsaw ----

struct JigsawFixture : DragFixture {
    JigsawFixture() : DragFixture(false) {
        Tesk::registerMiniGameTypes();
        // The arrays list the tile at each position. The start 1, 0, 2, 3 differs from the answer
        // by one swap of tiles 0 and 1, which the tests use as the shortest way to win.
        fx.content.write("Configs/MTAnswerCfg0.json", R"([{"ID": 7, "InitIntArray": [1, 0, 2, 3],
            "InitPosArray": [1, 0, 2, 3], "AnswerIntArray": [0, 1, 2, 3], "IsCheckATime": true}])");
        fx.content.write("Configs/BagItemCfg0.json", R"([{"ID": 50, "IconUrl": "tile"}])");
        makeRoot();
    }
    // A 2 x 2 picture whose root stands away from the origin; tile 3 has no
    // item row.
    void enter(const std::string& gaps = "") {
        // The gaps text is put into the manager's own fields, so it has to begin with a comma.
        std::string tiles;
        for (int i = 0; i < 4; ++i)
            tiles +=
                std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                R"(", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [1, 1]},
                       {"type": "PintuItem", "ItemID": )" +
                (i == 3 ? "0" : "50") + "}]}";
        scene(R"({"name": "Painting", "transform": {"position": [12, -3, 0]}, "components": [)" +
              std::string(kWinMachine) +
              R"(, {"type": "JGamePlayContext", "playType": 2, "mtIndex": 7}],
              "children": [{"name": "Tiles", "components": [{"type": "PintuManager", "mtIndex": 7,
                "lineNum": 2, "colNum": 2, "cellWide": 1, "cellHigh": 1)" +
              gaps + "}], \"children\": [" + tiles + "]}]}");
    }
    Tesk::PintuManager& pintu() { return *find("Painting/Tiles")->get<Tesk::PintuManager>(); }
    // Local to the Tiles object, so the picture's place in the world does not enter. Inside this
    // struct the name hides the free function at that builds pointer events.
    eng::Vec3 at(int tile) {
        return find("Painting/Tiles/T" + std::to_string(tile))->transform().localPosition();
    }
    // Drops one tile on another by calling the target directly, without the drag manager. A
    // refused swap passes silently; tests see it by the unchanged positions and save.
    void swap(int dragged, int onto) {
        eng::Object* a = find("Painting/Tiles/T" + std::to_string(dragged));
        Tesk::DragDataInfo info;
        info.objectData = a;
        auto* target = find("Painting/Tiles/T" + std::to_string(onto))->get<Tesk::JExchangeCom>();
        if (target->DropJudge(info)) target->OnDrop(info);
    }
    std::vector<int> saved() {
        // No record gives an empty list, which fails a comparison with four tiles instead of
        // dereferencing null.
        const auto* s = save().GetPuzzleData(7);
        return s ? *s : std::vector<int>{};
    }
};

TEST(Jigsaw, TilesStandOnTheGridInTheirArrangementAndSwapsAreKept) {
    JigsawFixture f;
    f.enter();
    // 2 x 2, size 1: the corner is (-1, 0); position 0 holds tile 1.
    EXPECT_EQ(f.at(1), (eng::Vec3{-1, 0, 0}));
    EXPECT_EQ(f.at(0), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(f.at(3), (eng::Vec3{0, -1, 0}));
    // The order among the siblings follows the position on the grid, not the tile's number.
    EXPECT_EQ(f.find("Painting/Tiles/T1")->siblingIndex(), 0);
    f.swap(2, 3);
    // Positions 2 and 3 have exchanged their tiles; the record lists tiles by position.
    EXPECT_EQ(f.saved(), (std::vector<int>{1, 0, 3, 2}));
    // Entered again after the swap: as left.
    f.restart();
    f.enter();
    // Position 2 is the first column of the second line: x -1, one cell below 0.
    EXPECT_EQ(f.at(3), (eng::Vec3{-1, -1, 0}));
    EXPECT_EQ(f.state("Painting"), "S_Play");
    // Undoes the first swap, giving 1, 0, 2, 3; the next one puts tiles 0 and 1 right and
    // completes the answer.
    f.swap(3, 2);
    f.swap(0, 1);
    EXPECT_EQ(f.state("Painting"), "S_Win");
    EXPECT_TRUE(f.pintu().IsWon());
    EXPECT_EQ(f.at(0), (eng::Vec3{-1, 0, 0}));
    // Won: no tile starts a drag, and a swap is refused.
    eng::PointerEventData press;
    press.pointerId = eng::kMouseLeftId;
    f.find("Painting/Tiles/T0")->get<Tesk::JTriggerListener>()->onBeginDrag(press);
    EXPECT_FALSE(Tesk::DragManager::SP().IsDraging());
    f.swap(0, 1);
    EXPECT_EQ(f.at(0), (eng::Vec3{-1, 0, 0}));
    // The refused swap must leave the record as it was too.
    EXPECT_EQ(f.saved(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Jigsaw, GapsShiftTheColumnsAndRowsAfterThem) {
    JigsawFixture f;
    f.enter(R"(, "cutLineNumArr": 1, "offsetX": 0.2, "cutColNumArr": 1, "offsetY": 0.4)");
    const auto& p = f.pintu().mPosArray;
    // The gap widens the picture to 2 + 0.2, and half of that to the left of the centre is -1.1.
    EXPECT_NEAR(p[0][0].x, -1.1f, 1e-5);
    // The next column lies one cell and the gap further on: -1.1 + 1 + 0.2. The first index is the
    // column, the second the line.
    EXPECT_NEAR(p[1][0].x, 0.1f, 1e-5);
    // The height is 2 + 0.4, so the first line is at 2.4 / 2 - 1 = 0.2, and the second one cell
    // and the gap lower, at 0.2 - 1 - 0.4 = -1.2.
    EXPECT_NEAR(p[0][0].y, 0.2f, 1e-5);
    EXPECT_NEAR(p[0][1].y, -1.2f, 1e-5);
}

TEST(Jigsaw, ABadSavedArrangementIsRefusedAndTheRecordStarts) {
    struct Case {
        const char* what;
        std::vector<int> saved;
        const char* reason;
    };
    const Case cases[] = {
        {"short", {0, 1, 2}, "3 places for 4 tiles"},
        {"out of range", {0, 1, 2, 9}, "no tile 9"},
        {"duplicated", {0, 1, 1, 3}, "tile 1 placed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JigsawFixture f;
        // Written before enter(), where the arrangement is read and checked.
        f.save().SetPuzzleData(7, c.saved);
        LogLines log;
        f.enter();
        EXPECT_TRUE(log.has(c.reason)) << c.reason;
        // The tiles stand as in the table's row, with tile 1 at position 0, and no part of the
        // refused save is used.
        EXPECT_EQ(f.at(1), (eng::Vec3{-1, 0, 0}));
        EXPECT_EQ(f.at(3), (eng::Vec3{0, -1, 0}));
        // The context starts from its record too: one swap solves it.
        f.swap(0, 1);
        // The win shows that the tiles and the context agree: had the context kept the refused
        // values, this swap would not have given the answer.
        EXPECT_EQ(f.state("Painting"), "S_Win");
    }
}

TEST(Jigsaw, ATileWithoutAnItemRowStartsNoDrag) {
    JigsawFixture f;
    f.enter();
    eng::PointerEventData press;
    press.pointerId = eng::kMouseLeftId;
    f.find("Painting/Tiles/T3")->get<Tesk::JTriggerListener>()->onBeginDrag(press);
    EXPECT_FALSE(Tesk::DragManager::SP().IsDraging());
    // A refused start must leave the tile visible, since a running drag hides it, as the check on
    // T0 below shows.
    EXPECT_TRUE(f.find("Painting/Tiles/T3")->activeSelf());
    f.find("Painting/Tiles/T0")->get<Tesk::JTriggerListener>()->onBeginDrag(press);
    EXPECT_TRUE(Tesk::DragManager::SP().IsDraging());
    EXPECT_FALSE(f.find("Painting/Tiles/T0")->activeSelf());
    // The drag is still open and the manager is reached through a shared instance, so it is ended
    // here before the world and its tiles go away.
    Tesk::DragManager::SP().ForceDestroy();
}

}  // namespace
