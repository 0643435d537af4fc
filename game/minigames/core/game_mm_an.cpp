#include "game/minigames/core/game_mm_an.h"

#include <algorithm>

namespace Tesk {

GameMmAn::GameMmAn(const MTAnswervo& vo) : IGamePlay(vo), mRemaining(vo.AnswerIntArray) {}

void GameMmAn::ClearFunc() {
    mRemaining = mVo.AnswerIntArray;
    mLast = -1;
    mPending = false;
}

std::vector<int> GameMmAn::UpdateItem(const GamePlayArgs& args) {
    mLast = minigame::ArgInt(args, 2, -1);
    mPending = true;
    LogState("GameMmAn remaining", mRemaining);
    return mVo.InitIntArray;
}

void GameMmAn::JudgeFunc() {
    // A judge asked for again without a new press would take the same press
    // twice and start the round over.
    if (!mPending) return;
    mPending = false;
    auto it = std::find(mRemaining.begin(), mRemaining.end(), mLast);
    if (it != mRemaining.end())
        mRemaining.erase(it);
    else
        ClearFunc();
    if (mRemaining.empty()) WinFunc(-1);
}

}  // namespace Tesk
