// The working state the fixed-shape kinds share (the dials, the swapped
// pictures): one value a position, as many as the record's initial array,
// starting from it.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GameFixedState : public IGamePlay {
public:
    explicit GameFixedState(const MTAnswervo& vo) : IGamePlay(vo), mState(vo.InitIntArray) {}
    void ClearFunc() override { mState = mVo.InitIntArray; }
    // From position 0, within the state's own length.
    void AssignmentFunc(const std::vector<int>& state) override;
    // The value at `index`, -1 outside the state.
    Vantor::VTBox GetValueByIndex(int index) const override;
    std::vector<int> GetState() const override { return mState; }

protected:
    std::vector<int> mState;
};

}  // namespace Tesk
