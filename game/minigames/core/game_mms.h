// A code pad: the keys enter digits up to the answer's length, -1 deletes
// the last one, 11 confirms. Only a confirmed right code reports (a win); a
// wrong one keeps the digits for the player to correct.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GameMms : public IGamePlay {
public:
    static constexpr int kDelete = -1;
    static constexpr int kConfirm = 11;

    using IGamePlay::IGamePlay;
    void JudgeFunc() override;
    void JudgeByCheackTime() override {}
    void ClearFunc() override { mEntries.clear(); }
    // The digits typed before the scene was left come back.
    void AssignmentFunc(const std::vector<int>& state) override;
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    int GetCurrentCount() const override { return static_cast<int>(mEntries.size()); }
    // The entered digits (a list, not an int).
    Vantor::VTBox GetValueByIndex(int index) const override;
    bool FitsState(const std::vector<int>& state) const override {
        return state.size() <= mVo.AnswerIntArray.size();
    }
    std::vector<int> GetState() const override { return mEntries; }

private:
    std::vector<int> mEntries;
};

}  // namespace Tesk
