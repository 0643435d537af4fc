// The rule objects of the table-driven puzzles, on records made here: what
// each input does to the state, what each judge reports, and which records
// and saved states are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/minigames/core/game_ange.h"
#include "game/minigames/core/game_mm_an.h"
#include "game/minigames/core/game_mms.h"
#include "game/minigames/core/game_order_count.h"
#include "game/minigames/core/game_pin_tu.h"
#include "game/minigames/core/game_play_factory.h"

using namespace Tesk;

namespace {

// Builds a record from the parts a test cares about. The defaults give ten answer types, judging
// after every step, and no split, so a call that stops after two arguments tests the plain case.
MTAnswervo record(std::vector<int> init, std::vector<int> answer, int count = 10,
                  bool checkATime = true, std::vector<int> split = {}) {
    MTAnswervo vo;
    vo.ID = 7;
    vo.InitIntArray = std::move(init);
    vo.AnswerIntArray = std::move(answer);
    vo.AnswerTypeCount = count;
    vo.IsCheckATime = checkATime;
    vo.SplitIntArray = std::move(split);
    return vo;
}

// Reports as the context would switch the machine: "S_Win", "S_Win2", "S_Lose".
struct Reports {
    // In the order the callbacks came, so a test can compare the whole history and catch a report
    // that should not have been made.
    std::vector<std::string> seen;
    // Both callbacks keep a pointer to this object, so it has to stay where it is while the game
    // can still report; the tests declare it before the game, which is therefore destroyed first.
    // A win with -1 becomes "S_Win", one with 2 becomes "S_Win2".
    void wire(IGamePlay& g) {
        g.winCallBack = [this](int a) { seen.push_back(a == -1 ? "S_Win" : "S_Win" + std::to_string(a)); };
        g.loseCallBack = [this] { seen.push_back("S_Lose"); };
    }
    // An empty history gives "", since back() on an empty vector is undefined.
    std::string last() const { return seen.empty() ? "" : seen.back(); }
};

// Only for records the factory accepts: a refusal is noted with its reason but still returns null,
// and the callers use the pointer at once. The refusal test calls the factory directly instead.
std::unique_ptr<IGamePlay> make(PlayType t, const MTAnswervo& vo, Reports& r) {
    std::string why;
    auto g = minigame::CreateGamePlay(t, vo, why);
    EXPECT_TRUE(g) << why;
    if (g) r.wire(*g);
    return g;
}

// The value -1 asks for one step up or down; any other value given to a dial in these tests is set
// as it is.
GamePlayArgs step(int i, bool up) {
    return minigame::CellArgs(i, up, -1);
}
// The value goes in both as position and as value, so the button is the same whichever of the two
// a rule reads.
GamePlayArgs press(int v) {
    return minigame::CellArgs(v, false, v);
}

}  // namespace

// With a type count of 4 a dial runs over 0..3, so 3 steps up to 0 and 0 steps down to 3.
// UpdateItem itself reports nothing here: two judge calls leave two reports.
TEST(MiniGameRules, DialsWrapAndAreJudgedEveryStep) {
    Reports r;
    auto g = make(PlayType::GameAnge, record({3, 0}, {0, 3}, 4), r);
    EXPECT_EQ(g->UpdateItem(step(0, true)), (std::vector<int>{0, 0}));  // 3 up -> 0
    g->JudgeByCheackTime();
    EXPECT_EQ(r.last(), "S_Lose");
    EXPECT_EQ(g->UpdateItem(step(1, false)), (std::vector<int>{0, 3}));  // 0 down -> 3
    g->JudgeByCheackTime();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"S_Lose", "S_Win"}));
    // A position outside the state changes nothing and is still handed back.
    EXPECT_EQ(g->UpdateItem(step(5, true)), (std::vector<int>{0, 3}));
    EXPECT_EQ(g->UpdateItem(step(-1, true)), (std::vector<int>{0, 3}));
    // Without IsCheckATime only an explicit judge reports.
    Reports quiet;
    auto h = make(PlayType::GameAnge, record({0}, {1}, 4, false), quiet);
    h->UpdateItem(step(0, true));
    h->JudgeByCheackTime();
    EXPECT_TRUE(quiet.seen.empty());
    // JudgeFunc does not look at the flag: the dial went from 0 to 1, which is the answer, and the
    // win comes out now.
    h->JudgeFunc();
    EXPECT_EQ(quiet.last(), "S_Win");
}

TEST(MiniGameRules, SetDialsAndSeveralAnswers) {
    Reports r;
    auto g = make(PlayType::GameAnge2, record({0, 0, 0}, {2, 7, 5}), r);
    g->UpdateItem(minigame::CellArgs(1, false, 7));   // set as it is
    g->UpdateItem(minigame::CellArgs(2, true, -1));   // a step
    // Cell 0 is untouched, cell 1 holds the value 7 it was given, and cell 2 took one step from 0
    // to 1.
    EXPECT_EQ(g->GetState(), (std::vector<int>{0, 7, 1}));
    g->UpdateItem(minigame::CellArgs(0, false, 42));  // no range check when set
    EXPECT_EQ(g->GetState()[0], 42);

    // split holds the lengths of the answers inside the one flat answer array, state the row to
    // judge, and answers how many pieces the cut should give.
    struct Case {
        std::vector<int> split, state;
        std::string report;
        size_t answers;
    };
    // The lengths are cut off from the front and the rest forms one more answer: {2, 2} over 1..6
    // gives [1, 2], [3, 4] and [5, 6], so {5, 6} wins with index 2. With no lengths the whole
    // array is answer 0, and the report is still "S_Win0", not the plain "S_Win".
    const std::vector<Case> cases{
        {{2, 2}, {5, 6}, "S_Win2", 3},   // the third of three answers
        {{2, 2}, {1, 2}, "S_Win0", 3},
        {{6}, {1, 2, 3, 4, 5, 6}, "S_Win0", 2},  // and an empty last answer
        {{}, {1, 2, 3, 4, 5, 6}, "S_Win0", 1},
        {{2, 2}, {9, 9}, "S_Lose", 3},
    };
    for (const auto& c : cases) {
        Reports rr;
        auto a3 = make(PlayType::GameAnge3, record(std::vector<int>(c.state.size(), 0),
                                                   {1, 2, 3, 4, 5, 6}, 10, true, c.split),
                       rr);
        // Answers() belongs to the concrete class, hence the cast; the assertion after it ends the
        // test before a null pointer is used.
        auto* ange3 = dynamic_cast<GameAnge3*>(a3.get());
        ASSERT_NE(ange3, nullptr);
        EXPECT_EQ(ange3->Answers().size(), c.answers);
        ange3->AssignmentFunc(c.state);
        ange3->JudgeFunc();
        EXPECT_EQ(rr.last(), c.report) << minigame::IntsText(c.split);
    }
}

TEST(MiniGameRules, CodePadTakesDigitsUpToTheAnswerAndWinsOnlyOnConfirm) {
    Reports r;
    auto g = make(PlayType::GameMms, record({}, {1, 8, 7, 4}), r);
    for (int d : {1, 8, 7, 3, 9}) g->UpdateItem(press(d));  // the fifth is ignored
    EXPECT_EQ(g->GetState(), (std::vector<int>{1, 8, 7, 3}));
    g->UpdateItem(press(GameMms::kConfirm));
    EXPECT_TRUE(r.seen.empty());  // wrong: nothing reported, digits kept
    EXPECT_EQ(g->GetCurrentCount(), 4);
    // Delete takes off the last digit only: 1 8 7 3 becomes 1 8 7, and the 4 completes the answer.
    g->UpdateItem(press(GameMms::kDelete));
    g->UpdateItem(press(4));
    // The box stays in a named variable because list points to what it holds.
    const Vantor::VTBox box = g->GetValueByIndex(0);
    const auto* list = box.TryGet<std::vector<int>>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (std::vector<int>{1, 8, 7, 4}));
    g->UpdateItem(press(GameMms::kConfirm));
    EXPECT_EQ(r.seen, (std::vector<std::string>{"S_Win"}));
    // Digits typed before leaving come back; more than the answer holds do not fit.
    EXPECT_TRUE(g->FitsState({1, 8}));
    EXPECT_FALSE(g->FitsState({1, 8, 7, 4, 4}));
    // Assigning replaces the four digits already typed; it does not append to them.
    g->AssignmentFunc({1, 8});
    EXPECT_EQ(g->GetState(), (std::vector<int>{1, 8}));
}

TEST(MiniGameRules, PressAllInAnyOrderAndNeverHandsOutTheAnswer) {
    struct Case {
        std::vector<int> presses;
        bool wins;
    };
    // A press outside what is still wanted puts the full set back and is not itself counted. In
    // {5, 5, 2, 7} the second 5 restores 2, 5, 7; then 2 and 7 go and 5 is left, so there is no
    // win. Had that 5 counted after the reset, the row would have won.
    const std::vector<Case> cases{
        {{5, 2, 7}, true},
        {{5, 3, 2, 5, 7}, true},  // 3 starts over
        {{5, 5, 2, 7}, false},    // the second 5 starts over
        {{2, 5}, false},
    };
    for (const auto& c : cases) {
        Reports r;
        auto g = make(PlayType::GameMmAn, record({0, 0, 0}, {2, 5, 7}), r);
        for (int v : c.presses) {
            // The state stays at its zeros whatever is pressed, so neither the view nor a save
            // learns which presses were right.
            EXPECT_EQ(g->UpdateItem(press(v)), (std::vector<int>{0, 0, 0}));
            g->JudgeByCheackTime();
        }
        EXPECT_EQ(r.last() == "S_Win", c.wins) << minigame::IntsText(c.presses);
    }
    // A judge asked again without a new press takes nothing and resets nothing.
    Reports r;
    auto g = make(PlayType::GameMmAn, record({}, {2, 5}), r);
    g->UpdateItem(press(2));
    g->JudgeByCheackTime();
    g->JudgeFunc();
    // After the first judge only 5 is left. Had the second one taken the old 2 again, it would
    // have counted as a wrong press and brought back {2, 5}.
    EXPECT_EQ(dynamic_cast<GameMmAn&>(*g).Remaining(), (std::vector<int>{5}));
}

TEST(MiniGameRules, OrderedRows) {
    struct Case {
        PlayType type;
        std::vector<int> presses;
        std::vector<std::string> reports;
        std::vector<int> left;
    };
    // Both types report a wrong row at once, but GameOrderCount empties it while GameOrderCount2
    // keeps it. A correct beginning such as 1 2 reports nothing yet. The value -1 takes back the
    // last press: 1 2 becomes 1, then 2 and 3 complete the row.
    const std::vector<Case> cases{
        {PlayType::GameOrderCount, {1, 3}, {"S_Lose"}, {}},
        {PlayType::GameOrderCount2, {1, 3}, {"S_Lose"}, {1, 3}},
        {PlayType::GameOrderCount, {1, 2}, {}, {1, 2}},
        {PlayType::GameOrderCount, {1, 2, 3}, {"S_Win"}, {1, 2, 3}},
        {PlayType::GameOrderCount, {1, 2, -1, 2, 3}, {"S_Win"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Reports r;
        auto g = make(c.type, record({}, {1, 2, 3}), r);
        for (int v : c.presses) {
            g->UpdateItem(minigame::CellArgs(0, false, v));
            g->JudgeByCheackTime();
        }
        EXPECT_EQ(r.seen, c.reports) << minigame::IntsText(c.presses);
        EXPECT_EQ(g->GetState(), c.left) << minigame::IntsText(c.presses);
    }
    // Judged on request: a full row only; a row never grows past the answer.
    Reports r;
    auto g = make(PlayType::GameOrderCount, record({}, {1, 2}, 10, false), r);
    for (int v : {2, 1, 9}) g->UpdateItem(minigame::CellArgs(0, false, v));
    EXPECT_EQ(g->GetState(), (std::vector<int>{2, 1}));
    // The value is the latest press, not the cell at that index: the row is 2 1 and index 0 still
    // gives 1.
    const Vantor::VTBox last = g->GetValueByIndex(0);
    ASSERT_NE(last.TryGet<int>(), nullptr);
    EXPECT_EQ(*last.TryGet<int>(), 1);
    g->JudgeByCheackTime();
    EXPECT_TRUE(r.seen.empty());
    // An explicit judge of a wrong full row reports the loss and then clears the row, as the
    // stepwise judge does.
    g->JudgeFunc();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"S_Lose"}));
    EXPECT_TRUE(g->GetState().empty());
}

TEST(MiniGameRules, PictureSwaps) {
    Reports r;
    // Swapping cells 0 and 1 turns 2 0 1 into 0 2 1, and swapping 1 and 2 gives 0 1 2. No judge is
    // called: UpdateItem reports the win itself, and the unfinished arrangement between them
    // reports no loss.
    auto g = make(PlayType::GamePinTu, record({2, 0, 1}, {0, 1, 2}), r);
    EXPECT_EQ(g->UpdateItem(GamePlayArgs{0, 3}), (std::vector<int>{2, 0, 1}));  // past the end
    g->UpdateItem(GamePlayArgs{0, 1});
    EXPECT_TRUE(r.seen.empty());
    g->UpdateItem(GamePlayArgs{1, 2});
    EXPECT_EQ(g->GetState(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.seen, (std::vector<std::string>{"S_Win"}));
}

TEST(MiniGameRules, RecordsThatCannotBePlayedAreRefused) {
    // refused tells a record the factory turns down from one that only draws a remark and is still
    // built; says is a piece of the expected text.
    struct Case {
        PlayType type;
        MTAnswervo vo;
        bool refused;
        const char* says;
    };
    // The lengths 2 + 2 need four answers where only three exist, so that split is refused. An
    // initial 12 with ten types lies outside 0..9 but is only remarked on, as is an answer of
    // another length than the state.
    const std::vector<Case> cases{
        {PlayType::GameAnge, record({0}, {1}, 0), true, "AnswerTypeCount 0"},
        {PlayType::GameAnge2, record({0}, {1}, -3), true, "AnswerTypeCount -3"},
        {PlayType::GameAnge3, record({0, 0}, {1, 2, 3}, 10, true, {2, 2}), true, "SplitIntArray [2, 2]"},
        {PlayType::GameAnge3, record({0, 0}, {1, 2}, 10, true, {-1}), true, "SplitIntArray [-1]"},
        {PlayType::GamePinTu, record({0, 1}, {0, 1, 2}), true, "more than the 2 pictures"},
        {PlayType::GameAnge, record({0, 0}, {1}), false, "can never match"},
        {PlayType::GameAnge, record({0, 12}, {1, 1}), false, "InitIntArray[1] 12"},
        {PlayType::GameOrderCount, record({}, {}), false, "empty AnswerIntArray"},
    };
    for (const auto& c : cases) {
        const auto problems = minigame::CheckRecord(c.type, c.vo);
        ASSERT_FALSE(problems.empty()) << c.says;
        EXPECT_EQ(problems.front().refused, c.refused) << c.says;
        EXPECT_NE(problems.front().what.find(c.says), std::string::npos) << problems.front().what;
        std::string why;
        // The check and the factory have to agree, or a record reported as playable could fail to
        // build.
        EXPECT_EQ(minigame::CreateGamePlay(c.type, c.vo, why) == nullptr, c.refused) << c.says;
    }
    std::string why;
    // The cast makes a type no rule exists for; the factory returns null and names the number
    // instead of picking a default.
    EXPECT_EQ(minigame::CreateGamePlay(static_cast<PlayType>(9), record({}, {1}), why), nullptr);
    EXPECT_NE(why.find("unknown playType 9"), std::string::npos);
    EXPECT_TRUE(minigame::CheckRecord(PlayType::GameAnge, record({0, 0}, {3, 5})).empty());
}
