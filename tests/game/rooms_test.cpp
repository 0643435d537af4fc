// The bag, its combinations and slots; the drop handler; the level actions;
// the prop close-ups. A headless world with small tables and the game root.
#include <gtest/gtest.h>
#include "engine/core/content_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/replay_script.h"
#include "flow_fixture.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/recipe_loops.h"
#include "game/rooms/bag_panel.h"
#include "game/rooms/drag.h"
#include "game/rooms/j_sprite_digits.h"
#include "game/rooms/props_feature.h"
#include "game/rooms/room_actions.h"
#include "game/rooms/rooms_common.h"
#include "game/rooms/rooms_types.h"
#include "ui/manager/ui_config.h"
#include "ui/ui_types.h"

namespace {

// A file that cannot be opened gives an empty string, not an error here; the failure then shows up
// where the text is used.
std::string shipped(const std::string& path) {
    std::ifstream in(std::string(eng::defaultContentDir()) + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a headless game with small tables, a bag controller and a recorder for five events. The
// tests drive it by firing the events the game fires and then read the bag, the recorded events or
// a machine's state.
struct RoomsFixture : flowtest::FlowFixture {
    // Held by pointer so that the destructor can end it before the world and the game of the base
    // class go.
    std::unique_ptr<Tesk::BagPanelCtrl> bag;
    // Tags with their arguments in firing order; the arguments are copied, so they can be read
    // after the event is over.
    std::vector<std::pair<std::string, Vantor::VTEventArgs>> fired;

    RoomsFixture() {
        Tesk::registerRoomsTypes();
        // A 1, B 2, C the product of [A x1, B x2]; D with a dialog, E and F with close-ups.
        fx.content.write("Configs/BagItemCfg0.json", R"([
          {"ID": 1, "IconUrl": "a", "IsCanCombine": true, "CombineItemID": 9},
          {"ID": 2, "IconUrl": "b", "IsCanCombine": true, "CombineItemID": 9},
          {"ID": 3, "IconUrl": "c", "UseTarget": ["Lock", "Drawer"]},
          {"ID": 4, "DialogID": 12},
          {"ID": 5, "ShowUrl": "feature_letter", "LangTxt": {"en": "Letter", "ko": "K"}},
          {"ID": 6, "ShowUrl": "feature_compass", "LangTxt": {"en": "Compass"}},
          {"ID": 7}, {"ID": 8},
          {"ID": 10, "IsCanCombine": true, "CombineItemID": 404},
          {"ID": 11, "IsCanCombine": true, "CombineItemID": 20}])");
        // Recipe 20 makes 11 out of 11: a loop the loader refuses.
        fx.content.write("Configs/BagItemCombineCfg0.json",
                         R"([{"ID": 9, "ItemID": 3, "Items": [1, 2], "ItemNums": [1, 2]},
                             {"ID": 20, "ItemID": 11, "Items": [11], "ItemNums": [1]}])");
        for (const char* p :
             {"Prefabs/Feature/ms_dj_feature_root.json", "Prefabs/Feature/feature_letter.json",
              "Prefabs/Feature/feature_compass.json", "UI/RoomBagItem.json"})
            fx.content.write(p, shipped(p));
        // The table of panels has to be filled first, because the next statement dereferences the
        // entry it looks up.
        Vantor::UIConfig::Init();
        bag = std::make_unique<Tesk::BagPanelCtrl>(
            *Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::BagPanel));
        makeRoot();
        // The fixture is the owner given for all these listeners, which lets the destructor remove
        // them with one call. A tag not in this list is never recorded, so firedCount() gives 0
        // for it however often it fires.
        for (const char* tag :
             {"E_ShowDialog", "E_ShowDJFeature", "GameTouchBan", "ChangeStage", "E_SaveData"})
            Vantor::VTEventManager::SP().AddEvent(
                tag,
                [this](const std::string& t, const Vantor::VTEventArgs& a) {
                    fired.emplace_back(t, a);
                },
                this);
    }
    // The bag goes first, while the game it works on still exists. The listeners capture this
    // fixture and the event manager is shared by all tests, so one left behind would write into a
    // destroyed object at the next event.
    ~RoomsFixture() {
        bag.reset();
        Vantor::VTEventManager::SP().RemoveAllEvent(this);
    }
    // The handlers have run when this returns, which is why the tests can read the bag on the very
    // next line.
    void fire(const std::string& tag, Vantor::VTEventArgs args = {}) {
        Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
    }
    // The number in the pile of this item, not the number of entries; an item that has no entry
    // counts as 0.
    int held(int id) const {
        for (auto& e : game->GetPropVoDic())
            if (e.ID == id) return e.NumPile;
        return 0;
    }
    // Counts from the start of the fixture or the last fired.clear(), so a test that wants only
    // new events clears first or compares with an earlier count.
    int firedCount(const std::string& tag) const {
        int n = 0;
        for (auto& f : fired) n += f.first == tag;
        return n;
    }
    // A bag view of its own (what the panel manager makes from the template).
    Tesk::BagPanel& makeView() {
        auto& o = fx.world->createObject("BagPanel");
        auto& content = fx.world->createObject("Content", &o);
        auto* v = o.add<Tesk::BagPanel>();
        // Set before Link(), which creates the minimum slots under this object.
        v->parentTrans = &content;
        bag->Link(o);
        return *v;
    }
    // A scene with one object carrying an inline machine.
    eng::Fsm& machine(const std::string& states, const std::string& start = "S_A") {
        // The machine and its object are both called "M", the name looked up below. The scene file
        // is written over when a test needs another Room1.
        fx.content.write("Scenes/Room1.json", R"({"objects": [{"name": "M", "components": [
          {"type": "Fsm", "name": "M", "machine": {"start": ")" +
                                                  start + R"(", "states": )" + states + "}}]}]}");
        fx.world->loadScene("Room1");
        // Gives the machine time to start and run the actions of its start state, so a test may
        // find it already past S_A.
        fx.frames(2);
        return *eng::Fsm::find(*fx.world->activeScene()->findRoot("M"), "M");
    }
};

TEST(RoomsBag, ItemIconsComeFromTheAtlasesTheStartUpRegistered) {
    RoomsFixture f;
    // The shipped atlas, as the start-up finds it.
    std::filesystem::create_directories(f.fx.content.path() / "SpriteAtlas");
    // An atlas is a description and an image under one name; both have to be there for it to load.
    for (const char* ext : {".json", ".png"})
        std::filesystem::copy_file(
            std::string(eng::defaultContentDir()) + "/SpriteAtlas/ItemAtlas" + ext,
            f.fx.content.path() / (std::string("SpriteAtlas/ItemAtlas") + ext),
            std::filesystem::copy_options::overwrite_existing);
    // The manager outlives a single test, so atlases registered earlier are dropped first;
    // otherwise the check for a blank icon could find one of them.
    Tesk::KLAtlasManager::SP().Clear();
    EXPECT_EQ(Tesk::ItemIcons::GetSprite("item_compass"), nullptr);  // nothing registered: blank
    Tesk::KLAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas");
    EXPECT_NE(Tesk::ItemIcons::GetSprite("item_compass"), nullptr);
    EXPECT_EQ(Tesk::ItemIcons::GetSprite("no_such_icon"), nullptr);
    // Leaves nothing of this test's atlas for the tests that follow.
    Tesk::KLAtlasManager::SP().Clear();
}

TEST(RoomsBag, PickUpsCountsAndRecipes) {
    RoomsFixture f;
    f.fire("BagAddItem", {3});
    f.fire("BagAddItem", {3});
    // The same item twice makes one entry with a pile of 2, not two entries.
    EXPECT_EQ(f.held(3), 2);
    f.fire("BagAddItem", {999});  // not in the table
    // Still the one entry of item 3: an ID without a table row is not added.
    EXPECT_EQ(f.game->GetPropVoDic().size(), 1u);

    // [A x1, B x2] -> C: A and one B wait; the second B makes C.
    f.game->GetPropVoDic().clear();
    // The recipe wants one of item 1 and two of item 2. After the first two pick-ups one piece is
    // short, so both wait; the third uses up all three and leaves a single entry, the product 3.
    f.fire("BagAddItem", {1});
    f.fire("BagAddItem", {2});
    EXPECT_EQ(f.held(1), 1);
    EXPECT_EQ(f.held(2), 1);
    f.fire("BagAddItem", {2});
    ASSERT_EQ(f.game->GetPropVoDic().size(), 1u);
    EXPECT_EQ(f.game->GetPropVoDic()[0].ID, 3);

    // A recipe the table lacks: the item just stays.
    f.fire("BagAddItem", {10});
    // Item 10 names recipe 404, which no row has, and is kept as an ordinary item.
    EXPECT_EQ(f.held(10), 1);

    // A recipe whose product is its own ingredient once added and combined for ever.
    f.fire("BagAddItem", {11});
    EXPECT_EQ(f.held(11), 1);
    // The loader left the looping recipe out, so item 11 is in the same position as item 10:
    // marked as combinable, with no recipe to find.
    EXPECT_EQ(f.game->mJConfigsManager()->GetBagItemCombineVoCfgMgr().GetConfig(20), nullptr);
}

// Conditions given arguments of the wrong type once threw out of the replay
// runner (or out of the check itself, later); now the step fails, saying why.
TEST(RoomsReplay, WrongTypedConditionArgumentsFailTheStep) {
    RoomsFixture f;
    Vantor::registerUiTypes();
    // A number is not enough for an integer argument: 1e300 is refused too, as no int can hold it.
    // Likewise 0 does not pass for false. Where a step has one good and one bad argument, as with
    // coins and muted, the message names the bad one.
    struct Case {
        const char* step;
        const char* error;
    } cases[] = {
        {R"({"expect": "bagHas", "id": "key"})", "\"id\" must be a whole number"},
        {R"({"expect": "bagHas", "entries": 1e300})", "\"entries\" must be a whole number"},
        {R"({"expect": "progress", "level": "one"})", "\"level\" must be a whole number"},
        {R"({"expect": "progress", "coins": 1, "muted": 0})", "\"muted\" must be true or false"},
        {R"({"expect": "progress", "chapter": [0]})", "\"chapter\" must be a whole number"},
        {R"({"expect": "uiOrder", "paths": ["A", 3]})", "every path is a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const auto steps =
            eng::readReplayScript(eng::Json::parse(std::string(R"({"steps": [)") + c.step + "]}"),
                                  eng::replay_conditions::find);
        // A bad step stays in the list and carries its error, so the run can fail at that step and
        // say why.
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_NE(steps[0].error.find(c.error), std::string::npos) << steps[0].error;
        // No condition is left behind that could be evaluated later with the wrong arguments.
        EXPECT_FALSE(steps[0].condition);
    }
}

TEST(RoomsRecipes, LoopsAreFoundOnceEach) {
    using Tesk::RecipeStep;
    // A step reads as item, recipe, product: {6, 31, 5} means that item 6 goes through recipe 31
    // into item 5.
    struct Case {
        const char* what;
        std::vector<RecipeStep> steps;
        std::vector<std::string> loops;
    };
    // In these cases a loop is told from its lowest item, whatever the order of the steps: the
    // pair given as 6, 5 starts at item 5. Items that merely lead into a loop, such as 2 and 1
    // before 7, are not part of it, and entering it from several items still gives one report.
    const Case cases[] = {
        {"a chain that ends", {{1, 9, 2}, {2, 8, 3}}, {}},
        {"its own ingredient", {{4, 20, 4}}, {"item 4 -> recipe 20 -> item 4"}},
        {"two recipes in turn",
         {{6, 31, 5}, {5, 30, 6}},
         {"item 5 -> recipe 30 -> item 6 -> recipe 31 -> item 5"}},
        {"a chain running into a loop",
         {{1, 9, 7}, {7, 40, 8}, {8, 41, 7}, {2, 10, 1}},
         {"item 7 -> recipe 40 -> item 8 -> recipe 41 -> item 7"}},
        {"two loops",
         {{3, 1, 3}, {9, 2, 9}},
         {"item 3 -> recipe 1 -> item 3", "item 9 -> recipe 2 -> item 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> found;
        for (auto& loop : Tesk::RecipeLoops(c.steps))
            found.push_back(Tesk::DescribeRecipeLoop(loop));
        EXPECT_EQ(found, c.loops);
    }
}

// The arguments after the ID are whether the drop was accepted and how many to use; left out, they
// mean accepted and one. So the pile of 3 stays at 3, falls to 1 by two, and then to 0.
TEST(RoomsBag, UseItemArguments) {
    RoomsFixture f;
    for (int i = 0; i < 3; ++i) f.fire("BagAddItem", {7});
    f.fire("UseItem", {7, false});  // a refused drop
    EXPECT_EQ(f.held(7), 3);
    f.fire("UseItem", {7, true, 2});
    EXPECT_EQ(f.held(7), 1);
    f.fire("UseItem", {7});
    EXPECT_EQ(f.held(7), 0);
    f.fire("UseItem", {8});  // not held: nothing but the machine save
    EXPECT_TRUE(f.game->GetPropVoDic().empty());
}

TEST(RoomsBag, SlotsNeverShrinkBelowTheMinimum) {
    RoomsFixture f;
    Tesk::BagPanel& view = f.makeView();
    // An empty bag already shows four slots.
    EXPECT_EQ(f.bag->mBagItemList.size(), 4u);
    // Five different items need a fifth slot. Item 1 stays as it is here, because its recipe also
    // needs two of item 2.
    for (int id : {1, 3, 4, 7, 8}) f.fire("BagAddItem", {id});
    ASSERT_EQ(f.bag->mBagItemList.size(), 5u);
    EXPECT_EQ(view.parentTrans->childCount(), 5u);
    f.fire("UseItem", {8});
    EXPECT_EQ(f.bag->mBagItemList.size(), 4u);
    // Three items are left but the slots stop at four: index 2 still shows item 4, and index 3 is
    // an empty slot with ID 0.
    f.fire("UseItem", {7});
    EXPECT_EQ(f.bag->mBagItemList.size(), 4u);
    EXPECT_EQ(f.bag->mBagItemList[3]->ID(), 0);
    EXPECT_EQ(f.bag->mBagItemList[2]->ID(), 4);
}

TEST(RoomsBag, SelectionDialogAndSecondTap) {
    RoomsFixture f;
    f.makeView();
    f.fire("BagAddItem", {7});
    f.fire("BagAddItem", {4});
    // Slots follow the order of picking up, so item 4, taken second, is at index 1.
    Tesk::RoomBagItem* withDialog = f.bag->mBagItemList[1].get();
    // Starts as true so that the check below also fails if the listener never runs.
    bool frameOnAtDialog = true;
    // Has its own owner key, the address of a local variable, and captures locals by reference. It
    // has to be removed before the test ends; the fixture's destructor removes only its own
    // listeners.
    Vantor::VTEventManager::SP().AddEvent(
        "E_ShowDialog",
        [&](const std::string&, const Vantor::VTEventArgs&) {
            frameOnAtDialog = withDialog->m_SelectImage && withDialog->m_SelectImage->activeSelf();
        },
        &frameOnAtDialog);
    f.fired.clear();

    // The arguments are the slot index and the item ID.
    f.fire("SelectItem", {0, 7});  // DialogID 0
    EXPECT_EQ(f.firedCount("E_ShowDialog"), 0);
    EXPECT_EQ(f.bag->m_itemid, 7);
    f.fire("SelectItem", {1, 4});  // DialogID 12, fired before the frame goes on
    ASSERT_EQ(f.firedCount("E_ShowDialog"), 1);
    EXPECT_FALSE(frameOnAtDialog);
    EXPECT_EQ(f.bag->m_selectIndex, 1);
    EXPECT_TRUE(withDialog->Select());

    // The count before the second tap; the test asks only that this tap adds none.
    const int features = f.firedCount("E_ShowDJFeature");
    f.fire("SelectItem", {1, 4});  // second tap: deselects, no close-up
    EXPECT_EQ(f.firedCount("E_ShowDJFeature"), features);
    EXPECT_EQ(f.bag->m_itemid, 0);
    // No selection is -1, because 0 is a real slot.
    EXPECT_EQ(f.bag->m_selectIndex, -1);
    EXPECT_FALSE(withDialog->Select());
    Vantor::VTEventManager::SP().RemoveAllEvent(&frameOnAtDialog);
}

TEST(RoomsBag, ClickToUseWithTheSelectedItem) {
    RoomsFixture f;
    f.makeView();
    f.fire("BagAddItem", {7});
    f.fire("BagAddItem", {8});
    // The answer is whether the selected item is the one asked for, so owning item 7 is not enough
    // here, nor is having item 8 selected.
    EXPECT_FALSE(f.bag->onRoomUseItem(7, true));  // nothing selected
    f.fire("SelectItem", {1, 8});
    EXPECT_FALSE(f.bag->onRoomUseItem(7, true));
    // The second argument decides whether the item is used up: with false the match is confirmed
    // and the item stays, with true it leaves the bag.
    EXPECT_TRUE(f.bag->onRoomUseItem(8, false));
    EXPECT_EQ(f.held(8), 1);
    EXPECT_TRUE(f.bag->onRoomUseItem(8, true));
    EXPECT_EQ(f.held(8), 0);
    EXPECT_EQ(f.bag->m_itemid, 0);  // the refresh cleared the selection
}

TEST(RoomsDrop, UseTargetsAndMissingMachine) {
    RoomsFixture f;
    // Item 3 lists "Lock" and "Drawer" as targets. The object's name has to match exactly, so
    // "lock" is refused.
    struct Case {
        const char* target;
        bool accepted;
    } cases[] = {{"Lock", true}, {"Drawer", true}, {"Door", false}, {"lock", false}};
    for (const Case& c : cases) {
        auto& o = f.fx.world->createObject(c.target);
        auto* drop = o.add<Tesk::KLItemDropComponent>();
        Tesk::DragDataInfo info;
        info.itemData = std::make_shared<Tesk::KLItemDragDataObject>();
        info.itemData->Vo = *f.game->mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(3);
        EXPECT_EQ(drop->DropJudge(info), c.accepted) << c.target;
        // The mask overrides the name: even a listed target refuses the drop while it is off.
        drop->gameMask = false;
        EXPECT_FALSE(drop->DropJudge(info)) << c.target;
        // A drag without item data is refused; the handler has to look for the data before it
        // reads the item's targets.
        Tesk::DragDataInfo sceneDrag;  // not a bag item
        EXPECT_FALSE(drop->DropJudge(sceneDrag));
    }

    // A drop handler naming a machine the target lacks: warned, not consumed.
    f.fx.content.write("Scenes/Room1.json", R"({"objects": [{"name": "Lock", "components": [
      {"type": "Fsm", "name": "M", "machine": {"start": "S_A", "variables": {"got": {"int": 0}}, "states": {
        "S_A": {"actions": [{"type": "KLItemDrop", "fsmName": "Nope", "variableName": "got", "Event": "Go"}],
                "transitions": {"Go": "S_B"}},
        "S_B": {"actions": [{"type": "KLItemDrop", "fsmName": "M", "variableName": "missing", "Event": "Go2"}],
                "transitions": {"Go2": "S_C"}},
        "S_C": {}}}}]}]})");
    f.fx.world->loadScene("Room1");
    f.fx.frames(2);
    eng::Object* lock = f.fx.world->activeScene()->findRoot("Lock");
    eng::Fsm* m = eng::Fsm::find(*lock, "M");
    // Attached by the KLItemDrop action of the running state. The component stays when the machine
    // moves on, and the same pointer is used for the drop in S_B.
    auto* drop = lock->get<Tesk::KLItemDropComponent>();
    ASSERT_TRUE(drop);
    Tesk::DragDataInfo info;
    // Filled by hand with the two fields this drop needs, the ID and the target list.
    info.itemData = std::make_shared<Tesk::KLItemDragDataObject>();
    info.itemData->Vo.ID = 3;
    info.itemData->Vo.UseTarget = {"Lock"};
    testkit::LogCapture log;
    drop->OnDrop(info);
    f.fx.frames(1);
    EXPECT_TRUE(log.contains("Could not find FSM: Nope"));
    // IsDelete is how the handler tells the drag that the item was used. With the machine not
    // found it stays false and Go is not sent, so the player keeps the item.
    EXPECT_FALSE(info.itemData->IsDelete);
    EXPECT_EQ(m->activeStateName(), "S_A");

    // Leaving S_A dropped its handler; a missing variable only warns.
    m->setState("S_B");
    f.fx.frames(1);
    drop->OnDrop(info);
    f.fx.frames(1);
    EXPECT_TRUE(log.contains("Could not find variable: missing"));
    // Unlike the missing machine, a missing variable does not stop the drop: the item counts as
    // used and Go2 takes the machine to S_C.
    EXPECT_TRUE(info.itemData->IsDelete);
    EXPECT_EQ(m->activeStateName(), "S_C");
    EXPECT_FALSE(drop->IsRaycastValid());  // S_C attaches nothing
}

TEST(RoomsLevel, AttributeSettersAndTests) {
    // sets is how often the setter runs before the test action is asked once, and fires whether
    // that action sends its event.
    struct Case {
        const char* name;
        const char* setter;
        const char* test;
        int sets;
        bool fires;
    } cases[] = {
        {"yb once", "JLevel5_SetYbCount", "JLevel5_GetYbCount", 1, false},
        {"yb twice", "JLevel5_SetYbCount", "JLevel5_GetYbCount", 2, true},
        {"answer5 not set", "SetAnswer5", "GetAsnwer5", 0, true},
        {"answer5 set", "SetAnswer5", "GetAsnwer5", 1, false},
        {"flag", "JLevel1_SetIsLockMw", "JLevel1_GetIsLockMw", 1, true},
        {"flag unset", "JLevel1_SetIsLockMw", "JLevel1_GetIsLockMw", 0, false},
    };
    for (const Case& c : cases) {
        // A new game for each case, because the setters change level data that would otherwise
        // carry over: one yb set here and one there would add up to the two that the test action
        // wants.
        RoomsFixture f;
        // S_A is the resting state. "Set" goes through S_Set, whose action finishes and leads back
        // by FINISHED, and "Test" ends in S_Held only if the test action sends its event;
        // otherwise the machine stays in S_Test.
        std::string states = R"({"S_A": {"transitions": {"Set": "S_Set", "Test": "S_Test"}},
          "S_Set": {"actions": [{"type": ")" +
                             std::string(c.setter) +
                             R"("}], "transitions": {"FINISHED": "S_A"}},
          "S_Test": {"actions": [{"type": ")" +
                             c.test +
                             R"(", "Event": "Held"}], "transitions": {"Held": "S_Held"}},
          "S_Held": {}})";
        eng::Fsm& m = f.machine(states);
        for (int i = 0; i < c.sets; ++i) {
            // S_Set has no transition for "Set", so the frame is needed to get back to S_A before
            // the next one; without it a second "Set" could be lost.
            m.sendEvent("Set");
            f.fx.frames(1);
        }
        m.sendEvent("Test");
        f.fx.frames(1);
        EXPECT_EQ(m.activeStateName() == "S_Held", c.fires) << c.name;
    }
}

TEST(RoomsLevel, Bs12CountIsCappedAtTwo) {
    RoomsFixture f;
    // Set before the machine is made, since its start state reads the count as soon as it runs.
    f.game->GetGameLevelData().bsCount12 = 5;
    eng::Fsm& m = f.machine(R"({"S_A": {"actions": [{"type": "GetBs12_Count", "Event": "Held"}],
                                         "transitions": {"Held": "S_Held"}}, "S_Held": {}})");
    EXPECT_EQ(m.activeStateName(), "S_Held");
    // The action does more than test: it writes the cap back into the level data, 5 becoming 2,
    // and asks for a save.
    EXPECT_EQ(f.game->GetGameLevelData().bsCount12, 2);
    // At least one, because other parts of the game may ask for a save as well.
    EXPECT_GE(f.firedCount("E_SaveData"), 1);
}

TEST(RoomsLevel, TouchBanStageAndStateChange) {
    RoomsFixture f;
    eng::Fsm& m =
        f.machine(R"({"S_A": {"actions": [{"type": "KLTouchBan", "IsGlobal": false, "Ban": true},
                                                    {"type": "KLSetStage", "Stage": 0}]}})");
    (void)m;
    ASSERT_EQ(f.firedCount("GameTouchBan"), 1);
    // The ban's first argument is the IsGlobal flag of the action; the stage number is the second
    // argument of ChangeStage.
    for (auto& e : f.fired) {
        if (e.first == "GameTouchBan") {
            EXPECT_FALSE(e.second.GetBool(0));
        }
        if (e.first == "ChangeStage") {
            EXPECT_EQ(e.second.GetInt(1), 0);
        }
    }

    // A machine that has not started takes the state as its start state.
    f.fx.content.write("Scenes/Twins.json",
                       R"({"objects": [{"name": "Other", "active": false, "components": [
      {"type": "Fsm", "name": "O", "machine": {"start": "S_1", "states": {"S_1": {}, "S_2": {}}}}]}]})");
    // The object is inactive, so its machine exists but has not entered any state yet.
    f.fx.world->loadScene("Twins");
    eng::Fsm* other = eng::Fsm::find(*f.fx.world->activeScene()->findRoot("Other"), "O");
    ASSERT_TRUE(other);
    // There is no running state to leave, so the request replaces the start state. Once the object
    // is switched on, the machine enters S_2 directly and never passes through S_1.
    Tesk::ChangeFsmState(*other, "S_2");
    EXPECT_EQ(other->startStateName(), "S_2");
    other->object().setActive(true);
    f.fx.frames(2);
    EXPECT_EQ(other->activeStateName(), "S_2");
}

TEST(RoomsFeature, SelectingSwitchesReusesAndFollowsTheStage) {
    RoomsFixture f;
    auto* mgr = dynamic_cast<Tesk::JPropsFeatureManager*>(f.game->mJPropsFeatureManager());
    ASSERT_TRUE(mgr);
    const auto& items = f.game->mJConfigsManager()->GetBagItemVoCfgMgr();
    mgr->ShowDJFeature(*items.GetConfig(5), true);
    Tesk::PropsName_Feature* a = mgr->mCurrentFeature;
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->GetOwner()->activeSelf());
    // The banner takes the item's text in the current language, here the English one.
    EXPECT_EQ(mgr->mJPropsFeatureCom->mDJName->mDJNameTxt->text, "Letter");

    // The earlier close-up is switched off and remembered as the previous one, not destroyed,
    // which is what makes the reuse below possible.
    mgr->ShowDJFeature(*items.GetConfig(6), true);
    EXPECT_EQ(mgr->mPreFeature, a);
    EXPECT_FALSE(a->GetOwner()->activeSelf());
    ASSERT_TRUE(mgr->mCurrentFeature);
    EXPECT_NE(mgr->mCurrentFeature, a);

    mgr->ShowDJFeature(*items.GetConfig(5), true);  // built once, reused
    EXPECT_EQ(mgr->mCurrentFeature, a);
    // Two items shown in three calls give two entries and two children; a third would mean that
    // the letter was built again.
    EXPECT_EQ(mgr->mDJFeatureDic.size(), 2u);
    EXPECT_EQ(mgr->mJPropsFeatureCom->mFeatureRoot->childCount(), 2u);

    f.fire("E_UnSelectBagItem");
    // Deselecting hides the close-up and the banner together, though the built objects stay for
    // the next time.
    EXPECT_FALSE(mgr->IsShowFeature());
    EXPECT_FALSE(mgr->mIsCheack);
    EXPECT_FALSE(a->GetOwner()->activeSelf());

    // No close-up: the banner alone.
    mgr->ShowDJFeature(*items.GetConfig(7), true);
    // The two flags are separate: mIsCheack says that an item is being looked at, IsShowFeature()
    // that it has a close-up. Item 7 has no ShowUrl, so only the first is true.
    EXPECT_TRUE(mgr->mIsCheack);
    EXPECT_FALSE(mgr->IsShowFeature());

    f.fire("E_UpdateStage", {3});
    // The position is a computed float, so it is compared with a tolerance.
    EXPECT_NEAR(mgr->mJPropsFeatureCom->transform().localPosition().x, 17.1f, 1e-4f);

    mgr->RemoveAllChild();
    // Destroyed objects leave the world with the frame, so the children are counted only after it.
    f.fx.frames(1);
    EXPECT_TRUE(mgr->mDJFeatureDic.empty());
    EXPECT_EQ(mgr->mJPropsFeatureCom->mFeatureRoot->childCount(), 0u);
}

TEST(RoomsBag, BagSurvivesARestart) {
    RoomsFixture f;
    f.fire("BagAddItem", {7});
    f.fire("BagAddItem", {7});
    f.fire("BagAddItem", {3});
    // The game is made anew, and held() reads it through the fixture, so what follows comes from
    // the saved data. Both the entries and the size of a pile have to come back.
    f.restart();
    EXPECT_EQ(f.held(7), 2);
    EXPECT_EQ(f.held(3), 1);
}

TEST(RoomsFeature, EnableRelayMovesListeningMachines) {
    RoomsFixture f;
    f.fx.content.write("Scenes/Room1.json", R"({"objects": [
      {"name": "Sender", "active": false, "components": [{"type": "SendEnableCom"}]},
      {"name": "Listener", "components": [{"type": "ResponseEnableCom"},
        {"type": "Fsm", "name": "L", "machine": {"start": "S_Idle",
          "states": {"S_Idle": {}, "S_DJEnable": {}, "S_DJDisable": {}}}}]},
      {"name": "Plain", "components": [{"type": "ResponseEnableCom"}]}]})");
    f.fx.world->loadScene("Room1");
    f.fx.frames(2);
    // The sender starts inactive, so that switching it on below is a real change and not a repeat.
    eng::Scene& scene = *f.fx.world->activeScene();
    eng::Fsm* l = eng::Fsm::find(*scene.findRoot("Listener"), "L");
    testkit::LogCapture log;
    // No frame is run between the switch and the check: the relay moves the listening machine
    // during setActive itself.
    scene.findRoot("Sender")->setActive(true);
    EXPECT_EQ(l->activeStateName(), "S_DJEnable");
    scene.findRoot("Sender")->setActive(false);
    EXPECT_EQ(l->activeStateName(), "S_DJDisable");
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);  // "Plain" has no machine: no error
}

TEST(RoomsDrag, TriggerAnimationCountsMatchingContacts) {
    RoomsFixture f;
    auto& visual = f.fx.world->createObject("DragItem");
    auto* trig = visual.add<Tesk::KLItemDragTriggerAnimate>();
    // Two objects with one name: contacts are matched by name but counted singly.
    auto& lamp1 = f.fx.world->createObject("Lamp");
    auto& lamp2 = f.fx.world->createObject("Lamp");
    auto& other = f.fx.world->createObject("Chair");
    trig->TriggerEnter(lamp1);  // no item yet: no reaction
    EXPECT_EQ(trig->m_Count, 0);
    Tesk::BagItemVo vo;
    vo.Triggers = std::vector<std::string>{"Lamp"};
    trig->SetItem(vo);
    trig->TriggerEnter(lamp1);
    trig->TriggerEnter(lamp2);
    trig->TriggerEnter(other);
    // Both lamps count, the chair does not, as its name is not among the item's triggers. The
    // contact made before SetItem was not remembered either.
    EXPECT_EQ(trig->m_Count, 2);
    trig->TriggerExit(lamp1);
    // A count and not a flag, so that leaving one lamp while still touching the other does not end
    // the contact.
    EXPECT_EQ(trig->m_Count, 1);
    trig->TriggerExit(lamp2);
    EXPECT_EQ(trig->m_Count, 0);
    trig->TriggerExit(lamp2);  // never below zero
    EXPECT_EQ(trig->m_Count, 0);
}

TEST(RoomsDrag, ForceDestroyEndsTheDragWithoutADrop) {
    RoomsFixture f;
    f.fire("BagAddItem", {7});
    auto& visual = f.fx.world->createObject("DragItem");
    Tesk::DragDataInfo info;
    info.DragEntry = visual.add<Tesk::KLItemDragEntry>();
    info.itemData = std::make_shared<Tesk::KLItemDragDataObject>();
    info.itemData->Vo.ID = 7;
    // Marked as used, the state in which an ordinary end of the drag could take the item from the
    // bag; the forced end must not do so even then.
    info.itemData->IsDelete = true;
    // The info is moved into the manager and must not be read here afterwards.
    Tesk::DragManager::SP().StartDrag(std::move(info));
    EXPECT_TRUE(Tesk::DragManager::SP().IsDraging());
    Tesk::DragManager::SP().ForceDestroy();
    EXPECT_FALSE(Tesk::DragManager::SP().IsDraging());
    // The dragged object is gone from the world only after the frame, while IsDraging() is already
    // false right after the call.
    f.fx.frames(1);
    EXPECT_EQ(f.held(7), 1);  // no "UseItem": the item stays
    EXPECT_EQ(f.fx.world->find("DragItem"), nullptr);
}

}  // namespace

TEST(RoomsDigits, ASpriteRowShowsTheDigitsOfItsText) {
    RoomsFixture f;
    auto& row = f.fx.world->createObject("Window");
    std::vector<eng::render::SpriteRenderer*> slots;
    // The slots are children of the row, made from left to right; the same order is handed to the
    // component below.
    for (int i = 0; i < 4; ++i)
        slots.push_back(f.fx.world->createObject("Digit" + std::to_string(i), &row)
                            .add<eng::render::SpriteRenderer>());
    auto* digits = row.add<Tesk::JSpriteDigits>();
    for (int d = 0; d < 10; ++d) {
        auto s = std::make_shared<eng::render::Sprite>();
        // The sprite for digit d sits at index d and is also named after it, so the name of a
        // slot's sprite tells which digit is shown.
        s->name = std::to_string(d);
        digits->digits.push_back(s);
    }
    for (auto* s : slots) digits->slots.emplace_back(s);
    // What each slot shows ("" hidden), for each text the row is given.
    struct Case {
        std::string text;
        std::vector<std::string> shown;
    };
    // Character i of the text belongs to slot i. In "1a4" the letter keeps its place, so the 4
    // stays in the third slot and does not move up.
    const std::vector<Case> cases = {
        {"18", {"1", "8", "", ""}},       {"1874", {"1", "8", "7", "4"}}, {"", {"", "", "", ""}},
        {"1a4", {"1", "", "4", ""}},       // no digit: that slot stays dark
        {"123456", {"1", "2", "3", "4"}},  // more than the row holds
    };
    for (const auto& c : cases) {
        // One row takes all the texts in turn, so slots lit by "1874" have to go dark again for
        // the empty text.
        digits->setHeldText(c.text);
        // The whole text is kept even when the row is too short: "123456" shows four digits and
        // still reads back as six.
        EXPECT_EQ(digits->heldText(), c.text);
        for (size_t i = 0; i < slots.size(); ++i) {
            // A dark slot may still carry an old sprite, so its name is read only while the slot
            // is on.
            const bool on = slots[i]->object().activeSelf();
            EXPECT_EQ(on ? slots[i]->sprite->name : std::string(), c.shown[i])
                << "'" << c.text << "' slot " << i;
        }
    }
}
