// Press every answer button once, in any order: a button that is not among
// those still to press starts the round over. Judged after every press.
#pragma once

#include <vector>

#include "game/minigames/core/i_game_play.h"

namespace Tesk {

class GameMmAn : public IGamePlay {
public:
    explicit GameMmAn(const MTAnswervo& vo);
    void JudgeFunc() override;
    void JudgeByCheackTime() override { JudgeFunc(); }
    void ClearFunc() override;
    // Remembers the press; the state handed back is the record's initial
    // array, never the answer (cells start their add-ons from it).
    std::vector<int> UpdateItem(const GamePlayArgs& args) override;
    std::vector<int> GetState() const override { return mVo.InitIntArray; }
    const std::vector<int>& Remaining() const { return mRemaining; }

private:
    std::vector<int> mRemaining;
    int mLast = -1;
    bool mPending = false;  // a press not judged yet
};

}  // namespace Tesk
