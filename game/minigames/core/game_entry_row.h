// The working state the entry kinds share (the code pad, the ordered
// sequences): a row of entered values that grows up to the answer's length,
// one value per press, -1 taking the last one back.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GameEntryRow : public IGamePlay {
public:
    static constexpr int kDelete = -1;

    using IGamePlay::IGamePlay;
    void ClearFunc() override { mEntries.clear(); }
    // The entries made before the scene was left come back, cut to the
    // answer's length.
    void AssignmentFunc(const std::vector<int>& state) override;
    int GetCurrentCount() const override { return static_cast<int>(mEntries.size()); }
    bool FitsState(const std::vector<int>& state) const override {
        return state.size() <= mVo.AnswerIntArray.size();
    }
    std::vector<int> GetState() const override { return mEntries; }

protected:
    // kDelete takes the last entry back; any other value is appended while
    // the row is shorter than the answer (a longer row could never be judged).
    void Enter(int value);
    std::vector<int> mEntries;
};

}  // namespace Tesk
