// A code pad: the keys enter digits up to the answer's length, -1 deletes
// the last one, 11 confirms. Only a confirmed right code reports (a win); a
// wrong one keeps the digits for the player to correct.
#pragma once

#include <vector>

#include "game/minigames/core/game_entry_row.h"

namespace Tesk {

class GameMms : public GameEntryRow {
public:
    static constexpr int kConfirm = 11;

    using GameEntryRow::GameEntryRow;
    void JudgeFunc() override;
    void JudgeByCheackTime() override {}
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    // The entered digits (a list, not an int).
    Vantor::VTBox GetValueByIndex(int index) const override;
};

}  // namespace Tesk
