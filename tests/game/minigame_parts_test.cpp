// The balance scale, the block placement with its line hints and the level
// puzzle parts, each in a small scene loaded as the game loads a room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/fsm/fsm.h"
#include "engine/render/camera.h"
#include "flow_fixture.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/balance/balance_types.h"
#include "game/minigames/balance/j_tian_ping_plate.h"
#include "game/minigames/balance/tian_ping_manager.h"
#include "game/minigames/blockplace/blockplace_types.h"
#include "game/minigames/blockplace/gride_auxiliary.h"
#include "game/minigames/blockplace/gride_auxiliary_manager.h"
#include "game/minigames/blockplace/j_point_conver_item.h"
#include "game/minigames/blockplace/j_point_conver_manager.h"
#include "game/minigames/levelparts/drag_parts.h"
#include "game/minigames/levelparts/hold_timer.h"
#include "game/minigames/levelparts/levelparts_types.h"
#include "game/minigames/levelparts/page_selector.h"
#include "game/minigames/levelparts/rotate_selector.h"
#include "game/minigames/levelparts/saved_counter.h"
#include "game/minigames/own_machine.h"

namespace {

using Tesk::JTianPingManager;

// Hears the "UpdateItem" message a mini-game cell would take.
class ItemProbe : public eng::Component {
public:
    std::vector<int> got;
    // Takes the message even when its argument is not an int: the pointer form of any_cast then
    // gives null instead of throwing, so nothing is recorded but true is still returned.
    bool receiveMessage(std::string_view name, const std::any& arg) override {
        if (name != "UpdateItem") return false;
        if (auto* i = std::any_cast<int>(&arg)) got.push_back(*i);
        return true;
    }
};

// A machine that only sits in the named states (each recorded so a test can
// read where it is).
std::string machine(const std::string& name, std::initializer_list<const char*> states) {
    // S_Idle is written in as the start state, so callers list only the others. The states have no
    // transitions: a machine leaves S_Idle only when the code under test, or the test itself, puts
    // it in another state by name.
    std::string s = R"({"type": "Fsm", "name": ")" + name +
                    R"(", "machine": {"start": "S_Idle", "states": {"S_Idle": {})";
    for (const char* st : states) s += std::string(R"(, ")") + st + R"(": {})";
    // The three braces close the states, the machine and the component, so the result can be
    // dropped straight into a components array.
    return s + "}}}";
}

// An ordinary struct, built by hand inside each test, so a test can make several in a loop and
// BlockFixture can load its scene while being constructed.
struct PartsFixture : flowtest::FlowFixture {
    // Counts what the game code sends out. A query may be the bare event name, as for E_SaveData,
    // or the name with its argument, as in "BagAddItem 2103".
    flowtest::Recorder bus{"BagAddItem", "E_SaveData"};

    PartsFixture() {
        // The types must be known before scene() runs, because the scene JSON names its components
        // by these strings.
        Tesk::registerBalanceTypes();
        Tesk::registerBlockPlaceTypes();
        Tesk::registerLevelPartsTypes();
        eng::Types::add<ItemProbe>("ItemProbe");
        // The height fits the camera in scene(): a half height of 5.68 units makes 11.36 units
        // over 1136 pixels, which is 100 pixels per unit.
        eng::screen::setSize({640, 1136});
        makeRoot();
    }
    // A scene of the given root objects (JSON, without the brackets) and a
    // main camera showing 100 pixels per unit around the origin.
    void scene(const std::string& objects) {
        // The camera entry ends in a comma, so objects must hold at least one object and no
        // leading comma. Calling scene() again in the same fixture reloads the room while the
        // game's save data stays, which the restore tests depend on.
        fx.content.write("Scenes/Room1.json", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographicSize": 5.68}]}, )" +
                                                  objects + "]}");
        load("Room1");
        // Two frames have already run when a test gets the scene; frame counts in the tests come
        // on top of these.
        fx.frames(2);
    }
    // The part before the first slash names a root object and the rest is looked up below it:
    // "Beam/Left/W0" finds the root Beam, then "Left/W0". A path without a slash is the root
    // itself.
    eng::Object& at(const std::string& path) {
        eng::Object* o = nullptr;
        const auto slash = path.find('/');
        eng::Object* r = fx.world->activeScene()->findRoot(path.substr(0, slash));
        o = slash == std::string::npos ? r : (r ? r->find(path.substr(slash + 1)) : nullptr);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string state(const std::string& path) {
        return std::string(Tesk::minigames::OwnMachineState(at(path)));
    }
    // Pointer events carry screen positions while the tests think in world units. It needs the
    // main camera, so a scene must be loaded first.
    eng::Vec2 screenOf(eng::Vec3 world) const {
        return eng::render::Camera::main()->worldToScreen(world);
    }
};

// ---- balance ----

const char* kBalance = R"(
  {"name": "Beam", "components": [{"type": "JTianPingManager", "noRotateObjs": ["Beam/Left", "Beam/Right"]}],
   "children": [
     {"name": "Left", "transform": {"position": [-1, 0, 0]},
      "components": [{"type": "JTianPingPlate", "isLeft": true, "ttItemArray": ["Beam/Left/W0", "Beam/Left/W1"]}],
      "children": [{"name": "W0"}, {"name": "W1"}]},
     {"name": "Right", "transform": {"position": [1, 0, 0]},
      "components": [{"type": "JTianPingPlate", "isLeft": false, "ttItemArray": ["Beam/Right/W0", "Beam/Right/W1"]}],
      "children": [{"name": "W0"}, {"name": "W1"}]}]},
  {"name": "LooseA"}, {"name": "LooseB"})";

float beamAngle(PartsFixture& f) {
    float z = f.at("Beam").transform().rotation().z;
    // Brings a clockwise tilt back to a negative number, so 330 reads as -30. Together with the
    // rounding this lets the tests compare whole degrees exactly.
    if (z > 180) z -= 360;
    return std::round(z);
}

TEST(Balance, TiltsSixDegreesPerUnitUpToThirtyAndPansHangLevel) {
    struct Case {
        int left, right;
        float degrees;
    };
    // The differences are 2, 10, -6 and 0. At six degrees each they give 12, 60 held to 30, -36
    // held to -30, and 0.
    for (Case c : {Case{3, 1, 12}, Case{10, 0, 30}, Case{0, 6, -30}, Case{2, 2, 0}}) {
        // A fresh scene for each case, since weights pushed earlier would stay on the pans and add
        // to the next difference.
        PartsFixture f;
        f.scene(kBalance);
        JTianPingManager* m = JTianPingManager::Instance();
        ASSERT_NE(m, nullptr);
        if (c.left) m->PushTianPingItem(true, c.left);
        if (c.right) m->PushTianPingItem(false, c.right);
        EXPECT_EQ(beamAngle(f), c.degrees) << c.left << " against " << c.right;
        // The pan is a child of the beam and would turn with it; being listed in noRotateObjs is
        // what keeps its world rotation at 0.
        EXPECT_NEAR(f.at("Beam/Left").transform().rotation().z, 0, 1e-3);
        // The limit applies to the angle only. With 10 against 0 the beam stops at 30 degrees, but
        // the difference still reads 10.
        EXPECT_EQ(m->GetOffsetValue(), c.left - c.right);
    }
}

TEST(Balance, TapsTakeTheLastWeightOffAndGiveBackWhatWasDroppedForIt) {
    PartsFixture f;
    f.scene(kBalance);
    JTianPingManager* m = JTianPingManager::Instance();
    auto* left = f.at("Beam/Left").get<Tesk::JTianPingPlate>();
    eng::PointerEventData tap;

    // Weight pictures start hidden; a tap on an empty pan changes nothing.
    EXPECT_FALSE(f.at("Beam/Left/W0").activeSelf());
    left->onPointerClick(tap);
    EXPECT_EQ(beamAngle(f), 0);

    // Two loose drops before one weight: both are kept, in order.
    eng::Object& a = f.at("LooseA");
    eng::Object& b = f.at("LooseB");
    for (eng::Object* o : {&a, &b}) {
        // Hidden first, as a dropped object would be, so that finding it active later shows it was
        // given back.
        o->setActive(false);
        Vantor::VTEventManager::SP().ExecuteEvent("E_DropItemGo", {o, nullptr});
    }
    // dropItemGo shows the latest drop, yet the older one is still waiting and is used first: the
    // next push takes A and the one after it takes B.
    EXPECT_EQ(m->dropItemGo.get(), &b);
    m->PushTianPingItem(true, 2);
    EXPECT_EQ(m->PendingDrops(), 1u);
    m->PushTianPingItem(true, 3);
    EXPECT_EQ(m->PendingDrops(), 0u);
    EXPECT_EQ(m->dropItemGo.get(), nullptr);  // weighed: nothing remembered
    EXPECT_TRUE(f.at("Beam/Left/W1").activeSelf());
    // Weights 2 and 3 make 5 units, which is exactly the 30 degree limit. Taking the 3 off leaves
    // 2 units, or 12 degrees.
    EXPECT_EQ(beamAngle(f), 30);

    left->onPointerClick(tap);  // 3 comes off with B
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(f.at("Beam/Left/W1").activeSelf());
    EXPECT_EQ(beamAngle(f), 12);
    left->onPointerClick(tap);
    EXPECT_TRUE(a.activeSelf());

    // A bag item used up by a drop goes back into the bag when taken off.
    m->PushTianPingItem(false, 4, 2103);
    // The third argument of the push was the bag item's id. The tap sends it back out with
    // BagAddItem, where the loose objects above were simply made active again.
    f.at("Beam/Right").get<Tesk::JTianPingPlate>()->onPointerClick(tap);
    EXPECT_EQ(f.bus.count("BagAddItem 2103"), 1);

    // ... and on reset; a fixed counterweight stays through taps.
    left->fixedCount = 1;
    m->PushTianPingItem(true, 7);
    m->PushTianPingItem(true, 3, 2104);
    left->onPointerClick(tap);
    left->onPointerClick(tap);  // the counterweight stays
    EXPECT_EQ(m->GetOffsetValue(), 7);
    EXPECT_EQ(f.bus.count("BagAddItem 2104"), 1);
    m->PushTianPingItem(false, 5, 2105);
    // A reset clears both pans, the fixed 7 included: the total falls from 7 + 5 = 12 to 0, and
    // the 5 goes back to the bag under its id.
    m->ResetFunc();
    EXPECT_EQ(f.bus.count("BagAddItem 2105"), 1);
    EXPECT_EQ(m->GetTotalValue(), 0);
    EXPECT_EQ(beamAngle(f), 0);
    EXPECT_FALSE(f.at("Beam/Right/W0").activeSelf());
}

TEST(Balance, WeightsLeftOnThePansComeBackWhenTheRoomIsLeftUnlessKept) {
    for (bool kept : {false, true}) {
        PartsFixture f;
        f.scene(kBalance);
        JTianPingManager::Instance()->PushTianPingItem(false, 3, 2103);
        // Marks the weights as spent. Without the mark, leaving the room sends the item on the pan
        // back to the bag once.
        if (kept) JTianPingManager::Instance()->KeepWeights();
        f.load("Room0");
        f.fx.frames(1);
        // The instance pointer must be cleared along with the room, or code in the next room would
        // reach a manager that is gone.
        EXPECT_EQ(JTianPingManager::Instance(), nullptr);
        EXPECT_EQ(f.bus.count("BagAddItem 2103"), kept ? 0 : 1) << kept;
    }
}

TEST(Balance, TheJudgeTellsAnEmptyScaleFromABalancedOne) {
    PartsFixture f;
    // The judge is a state action: entering S_Judge compares the scale and sends Yes or No at
    // once. Both result states accept Go, so the same machine can judge a second time.
    f.scene(std::string(kBalance) +
            R"(, {"name": "Judge", "components": [{"type": "Fsm", "name": "J",
      "machine": {"start": "S_Idle", "states": {
        "S_Idle": {"transitions": {"Go": "S_Judge"}},
        "S_Judge": {"actions": [{"type": "JTianPingJudge", "offset": 0, "total": 14, "equal": "Yes", "notEqual": "No"}],
                    "transitions": {"Yes": "S_Yes", "No": "S_No"}},
        "S_Yes": {"transitions": {"Go": "S_Judge"}}, "S_No": {"transitions": {"Go": "S_Judge"}}}}}]})");
    eng::Fsm* j = eng::Fsm::find(f.at("Judge"), "J");
    j->sendEvent("Go");
    EXPECT_EQ(j->activeStateName(), "S_No");  // empty: difference 0 but nothing weighed
    JTianPingManager* m = JTianPingManager::Instance();
    // 7 against 3 + 4 gives the difference 0 and the total 14, and the judge asks for both. The
    // total is what tells this from the empty scale.
    m->PushTianPingItem(true, 7);
    m->PushTianPingItem(false, 3, 2103);
    m->PushTianPingItem(false, 4, 2104);
    j->sendEvent("Go");
    EXPECT_EQ(j->activeStateName(), "S_Yes");
    EXPECT_TRUE(m->Kept());  // the solved weights stay spent
    eng::PointerEventData tap;
    // After the Yes the pans no longer answer taps: had the 4 come off, the difference would be 4
    // and its item would be back in the bag.
    f.at("Beam/Right").get<Tesk::JTianPingPlate>()->onPointerClick(tap);
    EXPECT_EQ(m->GetOffsetValue(), 0);
    EXPECT_EQ(f.bus.count("BagAddItem 2104"), 0);
}

// ---- block placement ----

// A 4 x 3 grid at the origin, 1 unit apart; blocks 2x1 (slot 0), 1x2 (slot
// 1) and 1x1 (slot 2); a column hint of three markers on column 0 and a row
// hint of two markers on row 2.
std::string blockScene(const std::string& extraBlock = "") {
    // The Grid object stands at (-1, -1), so grid point (i, j) lies at world (i - 1, j - 1). Block
    // positions are local to it: a block written at x 5 waits at world x 4, right of the last
    // column at x 2. extraBlock lands after a finished array entry, so it must bring its own
    // leading comma.
    return R"(
  {"name": "Grid", "transform": {"position": [-1, -1, 0]},
   "components": [{"type": "JPointConverManager", "widthSize": 4, "heightSize": 3, "beginPos": "Grid/Begin",
                   "offsetX": 1, "offsetY": 1}],
   "children": [
     {"name": "Begin"},
     {"name": "Wide", "transform": {"position": [5, 0, 0]}, "components": [{"type": "JPointConverItem", "saveIndex": 0, "width": 2, "height": 1},
       )" + machine("B", {"S_PutError"}) +
           R"(]},
     {"name": "Tall", "transform": {"position": [5, -2, 0]}, "components": [{"type": "JPointConverItem", "saveIndex": 1, "width": 1, "height": 2}]},
     {"name": "Dot", "transform": {"position": [5, -4, 0]}, "components": [{"type": "JPointConverItem", "saveIndex": 2, "width": 1, "height": 1}]})" +
           extraBlock + R"(,
     {"name": "Hints", "components": [{"type": "JGrideAuxiliaryManager"}, )" +
           machine("H", {"S_Win"}) + R"(],
      "children": [
        {"name": "Col0", "components": [{"type": "JGrideAuxiliary", "isRow": false, "index": 0, "objs": ["Grid/Hints/Col0/M0", "Grid/Hints/Col0/M1", "Grid/Hints/Col0/M2"]}],
         "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"}]},
        {"name": "Row2", "components": [{"type": "JGrideAuxiliary", "isRow": true, "index": 2, "objs": ["Grid/Hints/Row2/M0", "Grid/Hints/Row2/M1"]}],
         "children": [{"name": "M0"}, {"name": "M1"}]}]}]})";
}

struct BlockFixture : PartsFixture {
    explicit BlockFixture(const std::string& extra = "") { scene(blockScene(extra)); }
    Tesk::JPointConverItem& block(const std::string& name) {
        return *at("Grid/" + name).get<Tesk::JPointConverItem>();
    }
    // A drag by the first finger from the block to grid point (i, j).
    void drag(const std::string& name, eng::Vec2 gridPoint) {
        // Plays a whole gesture, because the block is only placed or refused at its end. The
        // pointer starts on the block's own position, so the block follows it without an offset.
        auto& b = block(name);
        eng::PointerEventData d;
        d.pointerId = 0;
        d.position = screenOf(b.transform().position());
        b.onBeginDrag(d);
        // Turns a grid point into world units; (3, 2) becomes (2, 1).
        d.position = screenOf({gridPoint.x - 1, gridPoint.y - 1, 0});
        b.onDrag(d);
        b.onEndDrag(d);
    }
    bool covered(int x, int y) {
        // The layout is indexed column first, then row. Any value other than 0 means a block
        // covers the point.
        return Tesk::JPointConverManager::Instance()->layout.pointConverLayout[x][y] != 0;
    }
    // Markers fill from M0 upwards by the number of covered points, so a marker's number says
    // nothing about which cell is covered.
    bool lit(const std::string& hint, int marker) {
        return at("Grid/Hints/" + hint + "/M" + std::to_string(marker)).activeSelf();
    }
};

TEST(BlockPlace, BlocksSnapAndAreRefusedOffTheGridOnEverySideOrOverAnother) {
    BlockFixture f;
    auto& data = f.game->GetGameLevelData();
    struct Case {
        const char* block;
        eng::Vec2 to;
        bool placed;
        const char* why;
    };
    // The cases share one grid and run in order: the last is refused only because the third has
    // put the wide block on (0, 0) and (1, 0). A block reaches right and down from its anchor. The
    // third drop lies 0.6 left of column 0, where plain rounding would give -1, and still lands on
    // column 0.
    const Case cases[] = {
        {"Wide", {3, 0}, false, "anchor on the last column: its second column is off"},
        {"Tall", {1, 0}, false, "anchor on row 0: its second row would be -1"},
        {"Wide", {-0.6f, 0.2f}, true, "snaps to (0, 0)"},
        {"Dot", {1.1f, 0}, false, "over the wide block"},
    };
    for (const Case& c : cases) {
        // Counted per drop, as the recorder runs on through all cases: a placement asks for one
        // save, a refusal for none.
        const int savesBefore = f.bus.count("E_SaveData");
        f.drag(c.block, c.to);
        EXPECT_EQ(f.block(c.block).Placed(), c.placed) << c.why;
        EXPECT_EQ(f.bus.count("E_SaveData") - savesBefore, c.placed ? 1 : 0) << c.why;
    }
    EXPECT_TRUE(f.covered(0, 0) && f.covered(1, 0));
    // Slots follow saveIndex, so 0 is the wide block. This has to be an ASSERT, because the next
    // line reads through the optional.
    ASSERT_TRUE(data.infos[0].has_value());
    EXPECT_EQ(data.infos[0]->indexX, 0);
    EXPECT_FALSE(data.infos[2].has_value());
    // A refused block never placed goes back where it lay, and its machine hears it.
    EXPECT_NEAR(f.at("Grid/Dot").transform().position().x, 4, 1e-4);
    // A refused block that was placed goes back to its place, still covering it.
    f.drag("Wide", {3, 2});
    EXPECT_EQ(f.state("Grid/Wide"), "S_PutError");
    EXPECT_TRUE(f.covered(0, 0) && f.covered(1, 0));
    EXPECT_NEAR(f.at("Grid/Wide").transform().position().x, -1, 1e-4);

    // The check bounds all four sides, not only the right and the bottom.
    Tesk::JPointConverItemInfo r;
    r.width = 1;
    r.height = 1;
    // A 1x1 piece just past the left, top, right and bottom edge in turn. Each point breaks one
    // bound only, so a missing bound would show by itself. The first entry is spelled as a pair so
    // the list's type can be deduced.
    for (auto [x, y] : {std::pair{-1, 1}, {1, 3}, {4, 1}, {1, -1}}) {
        r.indexX = x;
        r.indexY = y;
        EXPECT_FALSE(Tesk::JPointConverManager::Instance()->IsCanPlace(r)) << x << "," << y;
    }
}

TEST(BlockPlace, HintsLightOneMarkerPerCoveredPointAndTheWinIsReportedOnce) {
    BlockFixture f;
    f.drag("Tall", {0, 2});  // column 0, rows 2 and 1
    // The two covered points of column 0 light two of its three markers. Only (0, 2) lies on row
    // 2, so that hint gets one.
    EXPECT_TRUE(f.lit("Col0", 0) && f.lit("Col0", 1));
    EXPECT_FALSE(f.lit("Col0", 2));
    EXPECT_TRUE(f.lit("Row2", 0));
    EXPECT_FALSE(f.lit("Row2", 1));
    EXPECT_EQ(f.state("Grid/Hints"), "S_Idle");
    f.drag("Dot", {0, 0});
    EXPECT_TRUE(f.lit("Col0", 2));
    EXPECT_EQ(f.state("Grid/Hints"), "S_Idle");  // row 2 still wants two
    // Covers columns 1 and 2 of row 2, which makes three covered points against two markers. More
    // than enough still counts as fully lit.
    f.drag("Wide", {1, 2});
    EXPECT_EQ(f.state("Grid/Hints"), "S_Win");
    auto* hints = f.at("Grid/Hints").get<Tesk::JGrideAuxiliaryManager>();
    EXPECT_TRUE(hints->Reported());
    // Put back by hand, so that a second report would show as S_Win again.
    eng::Fsm::find(f.at("Grid/Hints"), "H")->setState("S_Idle");
    f.drag("Dot", {0, 0});  // picked up and put back: still all lit, not a second win
    EXPECT_EQ(f.state("Grid/Hints"), "S_Idle");
    // Back in the room with the solved layout: lit again, no second win.
    f.scene(blockScene());
    EXPECT_TRUE(f.lit("Row2", 1) && f.lit("Col0", 2));
    EXPECT_EQ(f.state("Grid/Hints"), "S_Idle");
}

TEST(BlockPlace, AReturnToTheRoomRestoresTheBlocksAndTheirHints) {
    BlockFixture f;
    f.drag("Tall", {0, 2});
    f.drag("Dot", {3, 0});
    // Slot 2 belongs to Dot, so its placement goes while Tall in slot 1 survives. Loading must
    // cope with the short list and bring it back to three entries, as checked below.
    f.game->GetGameLevelData().infos.resize(2);  // a save that kept only two slots
    f.scene(blockScene());
    EXPECT_TRUE(f.block("Tall").Placed());
    EXPECT_FALSE(f.block("Dot").Placed());  // its slot was lost with the save's third
    EXPECT_TRUE(f.covered(0, 2) && f.covered(0, 1));
    EXPECT_TRUE(f.lit("Col0", 1));
    // Grid point (0, 2) is world (-1, 1).
    EXPECT_NEAR(f.at("Grid/Tall").transform().position().x, -1, 1e-4);
    EXPECT_NEAR(f.at("Grid/Tall").transform().position().y, 1, 1e-4);
    EXPECT_EQ(f.game->GetGameLevelData().infos.size(), 3u);

    // A saved placement that no longer fits is ignored with a log line.
    testkit::LogCapture log;
    auto bad = *f.game->GetGameLevelData().infos[1];
    // Tall needs two rows, and from an anchor on row 0 the second would be -1. The save must be
    // changed before the scene is loaded, since that is when blocks are restored.
    bad.indexX = 3;
    bad.indexY = 0;
    f.game->GetGameLevelData().infos[1] = bad;
    f.scene(blockScene());
    EXPECT_FALSE(f.block("Tall").Placed());
    EXPECT_TRUE(log.contains("does not fit"));
}

TEST(BlockPlace, AFourthBlockNeverWritesPastTheThreeSlots) {
    // Made before the fixture, because the first warning is logged while the fixture's constructor
    // loads the scene.
    testkit::LogCapture log;
    BlockFixture f(R"(,
     {"name": "Extra", "transform": {"position": [5, -6, 0]}, "components": [{"type": "JPointConverItem", "saveIndex": 3}]})");
    EXPECT_TRUE(log.contains("3 save slots"));
    f.drag("Extra", {3, 2});
    EXPECT_TRUE(f.block("Extra").Placed());  // it plays, it is only not kept
    EXPECT_EQ(f.game->GetGameLevelData().infos.size(), 3u);
    EXPECT_TRUE(log.contains("outside the save's 3 slots"));
}

TEST(BlockPlace, ASecondFingerDoesNotDrag) {
    BlockFixture f;
    auto& b = f.block("Dot");
    const eng::Vec3 start = b.transform().position();
    eng::PointerEventData d;
    d.pointerId = eng::kMouseRightId;
    d.button = eng::PointerButton::Right;
    // World (0, 0) is grid point (1, 1), free and inside the grid, so the point itself gives no
    // reason to refuse the block; only the pointer does.
    d.position = f.screenOf({0, 0, 0});
    b.onBeginDrag(d);
    b.onDrag(d);
    b.onEndDrag(d);
    EXPECT_FALSE(b.Placed());
    EXPECT_NEAR(b.transform().position().x, start.x, 1e-4);
}

// ---- level parts ----

TEST(LevelParts, HoldTimerHandsOnTheWholeSecondsHeld) {
    PartsFixture f;
    f.scene(
        R"({"name": "Crank", "components": [{"type": "Level6_LangHandle"}, {"type": "ItemProbe"},
                )" +
        machine("C", {"S_PlayAnim", "S_StopAnim"}) + "]}");
    // Both components sit on the same object: the timer sends its seconds as an UpdateItem
    // message, and the probe beside it stands in for a cell.
    auto* h = f.at("Crank").get<Tesk::Level6_LangHandle>();
    auto* probe = f.at("Crank").get<ItemProbe>();
    eng::PointerEventData d;
    h->onPointerDown(d);
    f.fx.frames(1);
    EXPECT_EQ(f.state("Crank"), "S_PlayAnim");
    f.fx.frames(161);  // 162 frames: 2.7 s
    h->onPointerUp(d);
    f.fx.frames(1);
    EXPECT_EQ(f.state("Crank"), "S_StopAnim");
    // No frame passes between down and up, so the time held is 0. The message is sent all the
    // same, and the earlier 2.7 seconds must not leak into it.
    h->onPointerDown(d);
    h->onPointerUp(d);  // a tap
    EXPECT_EQ(probe->got, (std::vector<int>{2, 0}));
}

TEST(LevelParts, SelectorCounterAndPages) {
    PartsFixture f;
    // Set before the scene is loaded, because the counter takes its start value from the save
    // then.
    f.game->GetGameLevelData().tiaoLCount13 = 9;  // more than the objects
    testkit::LogCapture log;
    f.scene(
        R"({"name": "Dial", "components": [{"type": "Level2_11_hezz", "angle": 45, "maxIndex": 8}, {"type": "ItemProbe"}]},
      {"name": "Count", "components": [{"type": "Level13_KrJdt", "gos": ["Count/A", "Count/B", "Count/C"]}, )" +
        machine("K", {"S_Judge"}) + R"(],
       "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
      {"name": "Pages", "components": [{"type": "Level_JlcStageCount", "leftObj": "Pages/L", "rightObj": "Pages/R",
                                        "mGos": ["Pages/P0", "Pages/P1", "Pages/P2"]}],
       "children": [{"name": "L"}, {"name": "R"}, {"name": "P0"}, {"name": "P1"}, {"name": "P2"}]})");

    // Eight taps of 45 degrees bring the dial round to 0.
    auto* dial = f.at("Dial").get<Tesk::Level2_11_hezz>();
    eng::PointerEventData tap;
    for (int i = 0; i < 3; ++i) dial->onPointerClick(tap);
    EXPECT_NEAR(f.at("Dial").transform().localRotation().z, 135, 1e-3);
    // Sends the current index, 3, as a message. The taps send nothing themselves, which is why the
    // probe holds a single value at the end.
    dial->OnOkFunc();
    // Three taps and five more make eight, and with maxIndex 8 the index wraps to 0. The angle is
    // 0 too, not 360.
    for (int i = 0; i < 5; ++i) dial->onPointerClick(tap);
    EXPECT_EQ(dial->mIndex, 0);
    EXPECT_NEAR(f.at("Dial").transform().localRotation().z, 0, 1e-3);
    EXPECT_EQ(f.at("Dial").get<ItemProbe>()->got, std::vector<int>{3});

    // The saved 9 is held to the three objects; a reset, then three adds judge.
    auto* count = f.at("Count").get<Tesk::Level13_KrJdt>();
    EXPECT_EQ(count->mIndex, 3);
    EXPECT_TRUE(log.contains("saved count 9"));
    count->ResetFunc();
    EXPECT_FALSE(f.at("Count/A").activeSelf());
    // Each add is written to the save at once, so two adds leave 2 there. The machine is only told
    // when all three objects are reached.
    count->AddFunc();
    count->AddFunc();
    EXPECT_EQ(f.state("Count"), "S_Idle");
    EXPECT_EQ(f.game->GetGameLevelData().tiaoLCount13, 2);
    count->AddFunc();
    EXPECT_EQ(f.state("Count"), "S_Judge");
    // Back to idle, so that the report from the next add can be seen.
    eng::Fsm::find(f.at("Count"), "K")->setState("S_Idle");
    count->AddFunc();  // a fourth reports again, the count stays
    EXPECT_EQ(f.state("Count"), "S_Judge");
    EXPECT_EQ(count->mIndex, 3);

    // Pages: back from the first goes to the last; forward stops there.
    auto* pages = f.at("Pages").get<Tesk::Level_JlcStageCount>();
    EXPECT_FALSE(f.at("Pages/L").activeSelf());
    EXPECT_TRUE(f.at("Pages/P0").activeSelf());
    // The two directions differ on purpose in these checks: going back from page 0 wraps to page
    // 2, while going forward from page 2 stays. The left arrow is hidden on the first page and the
    // right arrow on the last.
    pages->ReduceCount();
    EXPECT_EQ(pages->mIndex, 2);
    EXPECT_TRUE(f.at("Pages/P2").activeSelf());
    EXPECT_FALSE(f.at("Pages/R").activeSelf());
    pages->AddCount();
    EXPECT_EQ(pages->mIndex, 2);
    EXPECT_TRUE(f.at("Pages/P2").activeSelf());
}

TEST(LevelParts, TheSavedPositionIsKeptInTheSpaceItIsPutBackIn) {
    PartsFixture f;
    // A position takes two values, x and y. With only one the save is not used, and the object
    // ends up at local x 0.7.
    f.game->GetGameLevelData().boliPos3 = {5};  // too short
    testkit::LogCapture log;
    // On a second stage: the parent stands 8.55 units to the right.
    const std::string room =
        R"({"name": "Stage2", "transform": {"position": [8.55, 0, 0]}, "children": [
        {"name": "Glass", "components": [{"type": "Level4_JMoveObj", "minX": -100, "maxX": 100}]}]})";
    f.scene(room);
    EXPECT_TRUE(log.contains("saved position has 1 values"));
    EXPECT_NEAR(f.at("Stage2/Glass").transform().localPosition().x, 0.7f, 1e-4);
    // Saved as whole hundredths: 1.234 becomes 123 and -0.5 becomes -50. The third decimal is
    // lost, so the object comes back at 1.23.
    f.at("Stage2/Glass").transform().setLocalPosition({1.234f, -0.5f, 0});
    f.at("Stage2/Glass").get<Tesk::Level4_JMoveObj>()->UpdatePosFunc();
    EXPECT_EQ(f.game->GetGameLevelData().boliPos3, (std::vector<int>{123, -50}));
    f.scene(room);
    EXPECT_NEAR(f.at("Stage2/Glass").transform().localPosition().x, 1.23f, 1e-4);
    // The parent's 8.55 is added once. Saving the world position and restoring it as a local one
    // would shift the object by another 8.55.
    EXPECT_NEAR(f.at("Stage2/Glass").transform().position().x, 8.55f + 1.23f, 1e-4);
}

TEST(LevelParts, SliderFollowerAndHeightByTurning) {
    PartsFixture f;
    testkit::LogCapture log;
    f.scene(
        R"({"name": "Knob", "components": [{"type": "Level7_MoveByMouse", "isX": true, "isY": false, "minX": -1, "maxX": 2,
                                               "jLerpMove": "Gate"}]},
      {"name": "Gate", "components": [{"type": "JLerpMove", "isX": true, "speed": 20, "targetPos": "Goal"}, )" +
        machine("G", {"S_Enter"}) + R"(]},
      {"name": "Goal", "transform": {"position": [2, 0, 0]}},
      {"name": "Lost", "components": [{"type": "JLerpMove", "isX": true}]},
      {"name": "Lift", "components": [{"type": "Level7_MoveByAngle", "minY": 0, "maxY": 0.6, "factor": 0.25}, )" +
        machine("L", {"S_Judge"}) + "]}");
    auto* knob = f.at("Knob").get<Tesk::Level7_MoveByMouse>();
    eng::PointerEventData d;
    // x 3 is held to maxX 2, and y stays 0 because isY is false.
    d.position = f.screenOf({3, 1, 0});  // past the limit, and off its axis
    knob->onDrag(d);
    EXPECT_NEAR(f.at("Knob").transform().position().x, 2, 1e-4);
    EXPECT_NEAR(f.at("Knob").transform().position().y, 0, 1e-4);
    // The knob hands its movement on to the gate through jLerpMove. The gate needs frames to get
    // there, and it reports S_Enter when it counts as arrived, which may be slightly short of the
    // goal; hence the tolerance of 0.06.
    f.fx.frames(120);
    EXPECT_EQ(f.state("Gate"), "S_Enter");
    EXPECT_NEAR(f.at("Gate").transform().position().x, 2, 0.06);

    // A follower without a goal stops with a warning instead of failing.
    f.at("Lost").get<Tesk::JLerpMove>()->UpdatePosFunc({1, 0, 0});
    f.fx.frames(2);
    EXPECT_FALSE(f.at("Lost").get<Tesk::JLerpMove>()->mIsLerp);
    EXPECT_TRUE(log.contains("no goal object"));

    auto* lift = f.at("Lift").get<Tesk::Level7_MoveByAngle>();
    // Each turn adds 0.25, and the limit is tested before the step, not applied to the result.
    // From 0.5, still under 0.6, the third turn goes to 0.75; the fourth and fifth do nothing.
    for (int i = 0; i < 5; ++i) lift->ResponseFunc(1);
    EXPECT_NEAR(f.at("Lift").transform().localPosition().y, 0.75f, 1e-4);  // stops once at the top
    // Three turns down go from 0.75 through 0.5 and 0.25 to 0. Reaching the bottom is not reported
    // yet; it takes one more turn down from there.
    for (int i = 0; i < 3; ++i) lift->ResponseFunc(-1);
    EXPECT_NEAR(f.at("Lift").transform().localPosition().y, 0, 1e-4);
    EXPECT_EQ(f.state("Lift"), "S_Idle");
    lift->ResponseFunc(-1);
    EXPECT_EQ(f.state("Lift"), "S_Judge");
}

}  // namespace
