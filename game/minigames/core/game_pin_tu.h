// Swapped pictures: the state is the picture at each position; an input
// [i, j] swaps two positions. Solved when every position holds its answer.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GamePinTu : public IGamePlay {
public:
    explicit GamePinTu(const MTAnswervo& vo) : IGamePlay(vo), mState(vo.InitIntArray) {}
    void JudgeFunc() override;
    void JudgeByCheackTime() override {
        if (mVo.IsCheckATime) JudgeFunc();
    }
    void ClearFunc() override { mState = mVo.InitIntArray; }
    void AssignmentFunc(const std::vector<int>& state) override;
    // [i, j]: a pair outside the state changes nothing; judged at once with
    // IsCheckATime.
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    Vantor::VTBox GetValueByIndex(int index) const override;
    std::vector<int> GetState() const override { return mState; }

private:
    std::vector<int> mState;
};

}  // namespace Tesk
