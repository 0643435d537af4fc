// The walkthrough graph: main line, any-order groups, side lines, the answer
// unlock, and a saved position that no longer fits the table.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/hints/hints_common.h"
#include "game/hints/hints_types.h"
#include "game/hints/j_push_answer_manager.h"

namespace {

// Nodes 1, 2, 6, 9 on the main line with 3, 4, 5 in group 5 (7 and 8 are
// missing); side line 1 = {10, 11}; node 12 after it; the last node 20.
std::string graph() {
    // Builds the table as JSON text. The rows are not in node order: 12 and 20 come before 3, 4
    // and 5, so the walkthrough cannot rely on the order of the file.
    std::string rows;
    auto add = [&](int node, int group, int subline) {
        if (!rows.empty()) rows += ",";
        rows += R"({"id": )" + std::to_string(node) + R"(, "NodeID": )" + std::to_string(node) +
                R"(, "GroupID": )" + std::to_string(group) + R"(, "SublineID": )" +
                std::to_string(subline) + "}";
    };
    for (int n : {1, 2, 6, 9, 12, 20}) add(n, 0, 0);
    for (int n : {3, 4, 5}) add(n, 5, 0);
    for (int n : {10, 11}) add(n, 0, 1);
    return "[" + rows + "]";
}

// The graph has to replace the chapter 0 table, and the hooks have to be installed, before
// makeRoot starts the game that uses them.
struct WalkFixture : flowtest::FlowFixture {
    WalkFixture() {
        fx.content.write("Configs/AnswerCfg0.json", graph());
        Tesk::installHintsHooks();
        makeRoot();
    }
    Tesk::JPushAnswerManager& walk() { return *Tesk::hints::walkthrough(); }
    Tesk::AnswerData& data() { return game->mJGameSaveDataManager()->GetAnswerData(); }
    bool unlocked() { return game->mJGameSaveDataManager()->IsLabelAnswer(); }
    // Solves a node the way the game reports it, through the event. Handling is immediate, so the
    // tests can read the result without running a frame.
    void push(int node) { Vantor::VTEventManager::SP().ExecuteEvent("E_PushAnswer", {node}); }
};

// The offered answer and the saved index can differ. After 1, 2 and 4 the index is already 6, the
// main node behind group 5, while node 3 is still offered because 3 and 5 remain open. Inside the
// side line the index stays at 10 although 11 is offered.
TEST(Walkthrough, StepsOfTheTableMoveTheOfferedAnswer) {
    struct Case {
        const char* what;
        std::vector<int> pushes;
        int offered, index;
        bool sideLine;
    };
    const Case cases[] = {
        {"fresh", {}, 1, 1, false},
        {"main line", {1, 2}, 3, 3, false},
        {"a later group node jumps past the group", {1, 2, 4}, 3, 6, false},
        {"the group emptied", {1, 2, 4, 3, 5}, 6, 6, false},
        {"an older main node is ignored", {1, 2, 1}, 3, 3, false},
        {"a solved group node again does not reopen the group", {1, 2, 4, 4}, 3, 6, false},
        {"a node missing from the table is ignored", {1, 2, 7}, 3, 3, false},
        {"entering the side line", {1, 2, 3, 4, 5, 6, 9}, 10, 10, true},
        {"inside the side line", {1, 2, 3, 4, 5, 6, 9, 10}, 11, 10, true},
        {"main nodes do not move a side line", {1, 2, 3, 4, 5, 6, 9, 12}, 10, 10, true},
        {"the side line finished", {1, 2, 3, 4, 5, 6, 9, 11, 10}, 12, 12, false},
        {"a side node solved early is skipped", {11, 1, 2, 3, 4, 5, 6, 9}, 10, 10, true},
        {"a side line solved early is passed at once",
         {10, 11, 1, 2, 3, 4, 5, 6, 9},
         12,
         12,
         false},
    };
    for (const Case& c : cases) {
        // A new game for each case, since the pushes change the saved position.
        WalkFixture f;
        for (int n : c.pushes) f.push(n);
        EXPECT_EQ(f.walk().GetAnswer(), c.offered) << c.what;
        EXPECT_EQ(f.data().index, c.index) << c.what;
        EXPECT_EQ(f.data().isSubline, c.sideLine) << c.what;
        // The active strategy and the saved flag must agree, or the next push would be judged by
        // the rules of the wrong line.
        EXPECT_EQ(f.walk().nodeLine()->IsSubLineStrategy(), c.sideLine) << c.what;
    }
}

TEST(Walkthrough, TheUnlockEndsWithTheStepItWasBoughtFor) {
    WalkFixture f;
    for (int n : {1, 2}) f.push(n);
    auto* save = f.game->mJGameSaveDataManager();
    save->IsLabelAnswer(true);  // the answer of node 3 was bought
    // Node 3 is still the offered answer after this push, so the purchase still applies. Pushing 3
    // itself moves the offer on to 5 and ends the unlock.
    f.push(4);                  // another node of the group: still unlocked
    EXPECT_TRUE(f.unlocked());
    f.push(3);
    EXPECT_FALSE(f.unlocked());
    // The last node unlocks its own answer, free.
    f.push(20);
    // Node 20 is reached although 6, 9 and 12 were not pushed: a later main node moves the
    // position straight to it.
    EXPECT_EQ(f.data().index, 20);
    EXPECT_TRUE(f.unlocked());
}

// The side line has not been entered yet, so this also shows that side nodes are noted ahead of
// time.
TEST(Walkthrough, SideNodesAreRecordedOnce) {
    WalkFixture f;
    f.push(11);
    f.push(11);
    EXPECT_EQ(f.data().sublineCompleteList, std::vector<int>{11});
}

TEST(Walkthrough, ASavedPositionIsPutRightAgainstTheTable) {
    WalkFixture f;
    Tesk::AnswerData& d = f.data();
    // Past the last node of the table; the repair brings it back to 20.
    d.index = 40;
    d.groupID = 5;
    d.partIndexList = {3, 7, 12};  // 7 is gone, 12 is in no group
    d.isSubline = true;            // a side line without nodes
    d.subLineID = 0;
    d.sublineCompleteList = {11, 99};
    // Repairs the data in place through the reference, so the checks below read the same object.
    f.walk().UpdateAnswerData(d);
    EXPECT_EQ(d.index, 20);
    EXPECT_EQ(d.partIndexList, std::vector<int>{3});
    EXPECT_FALSE(d.isSubline);
    EXPECT_EQ(d.sublineCompleteList, std::vector<int>{11});
    EXPECT_FALSE(f.walk().nodeLine()->IsSubLineStrategy());
    // What was put right is saved.
    f.restart();
    // Fetched again through the game, because d refers to the data held before the restart.
    EXPECT_EQ(f.game->mJGameSaveDataManager()->GetAnswerData().index, 20);
}

}  // namespace
