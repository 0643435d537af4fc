// Swapped pictures: the state is the picture at each position; an input
// [i, j] swaps two positions. Solved when every position holds its answer.
#pragma once

#include <vector>

#include "game/minigames/core/game_fixed_state.h"

namespace Tesk {

class GamePinTu : public GameFixedState {
public:
    using GameFixedState::GameFixedState;
    void JudgeFunc() override;
    void JudgeByCheackTime() override {
        if (mVo.IsCheckATime) JudgeFunc();
    }
    // [i, j]: a pair outside the state changes nothing; judged at once with
    // IsCheckATime.
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
};

}  // namespace Tesk
