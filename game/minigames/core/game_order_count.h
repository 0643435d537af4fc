// Enter a sequence: every press appends its value (-1 takes the last one
// back) up to the answer's length. With IsCheckATime each press is compared
// at once and a wrong one loses; otherwise the machine asks with JudgeFunc.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GameOrderCount : public IGamePlay {
public:
    using IGamePlay::IGamePlay;
    // Only a full row is judged: a wrong one empties and loses.
    void JudgeFunc() override;
    // A wrong entry empties the row and loses; a full right row wins.
    void JudgeByCheackTime() override;
    void ClearFunc() override { mEntries.clear(); }
    void AssignmentFunc(const std::vector<int>& state) override;
    // A row already as long as the answer takes no more entries: it could
    // then never be judged.
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    int GetCurrentCount() const override { return static_cast<int>(mEntries.size()); }
    // The last entry, -1 when the row is empty.
    Vantor::VTBox GetValueByIndex(int index) const override;
    bool FitsState(const std::vector<int>& state) const override {
        return state.size() <= mVo.AnswerIntArray.size();
    }
    std::vector<int> GetState() const override { return mEntries; }

protected:
    // The first position where the row leaves the answer, or -1.
    int FirstDifference() const;
    std::vector<int> mEntries;
};

// The same, but a wrong entry keeps the row (the machine decides).
class GameOrderCount2 : public GameOrderCount {
public:
    using GameOrderCount::GameOrderCount;
    void JudgeByCheackTime() override;
};

}  // namespace Tesk
