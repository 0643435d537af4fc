// Enter a sequence: every press appends its value (-1 takes the last one
// back) up to the answer's length. With IsCheckATime each press is compared
// at once and a wrong one loses; otherwise the machine asks with JudgeFunc.
#pragma once

#include <vector>

#include "game/minigames/core/game_entry_row.h"

namespace Tesk {

class GameOrderCount : public GameEntryRow {
public:
    using GameEntryRow::GameEntryRow;
    // Only a full row is judged: a wrong one empties and loses.
    void JudgeFunc() override;
    // A wrong entry empties the row and loses; a full right row wins.
    void JudgeByCheackTime() override;
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    // The last entry, -1 when the row is empty.
    Vantor::VTBox GetValueByIndex(int index) const override;

protected:
    // The first position where the row leaves the answer, or -1.
    int FirstDifference() const;
    // With IsCheckATime: a wrong entry loses (emptying the row when
    // `clearWrong`), a full right row wins.
    void JudgeEach(bool clearWrong);
};

// The same, but a wrong entry keeps the row (the machine decides).
class GameOrderCount2 : public GameOrderCount {
public:
    using GameOrderCount::GameOrderCount;
    void JudgeByCheackTime() override;
};

}  // namespace Tesk
