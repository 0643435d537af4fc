// Combination dials: each position holds a value 0 .. AnswerTypeCount-1 and
// a step turns one position up or down, wrapping round.
#pragma once

#include <vector>

#include "game/minigames/core/game_fixed_state.h"

namespace Tesk {

class GameAnge : public GameFixedState {
public:
    explicit GameAnge(const MTAnswervo& vo);

    // Win (-1) when the state equals the answer, else lose.
    void JudgeFunc() override;
    // JudgeFunc when the record judges every input.
    void JudgeByCheackTime() override;
    // [i, up, ...]: steps position i; a position outside the state is ignored.
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;

protected:
    void Step(int index, bool up);
};

// Dials that can also be set: a third element other than -1 is written into
// the position as it is (sliders and hold timers feed this kind).
class GameAnge2 : public GameAnge {
public:
    using GameAnge::GameAnge;
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
};

// Dials with several accepted answers laid end to end in AnswerIntArray;
// SplitIntArray gives the lengths of all but the last. A solve reports the
// answer's number.
class GameAnge3 : public GameAnge {
public:
    explicit GameAnge3(const MTAnswervo& vo);
    void JudgeFunc() override;
    const std::vector<std::vector<int>>& Answers() const { return mAnswers; }

    // The answers a record holds (the split lengths must lie inside the
    // answer array: the record check refuses others).
    static std::vector<std::vector<int>> SplitAnswers(const MTAnswervo& vo);

private:
    std::vector<std::vector<int>> mAnswers;
};

}  // namespace Tesk
