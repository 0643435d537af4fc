/*
 * Keeps the picture at each position in mState, swaps pairs and reports a win when the state
 * begins with the whole answer.
 */
#include "game/minigames/core/game_pin_tu.h"

#include <algorithm>
#include <utility>

namespace Tesk {

void GamePinTu::JudgeFunc() {
    const auto& answer = mVo.AnswerIntArray;
    // The record check refuses an answer longer than the state.
    if (answer.size() > mState.size()) return;
    if (std::equal(answer.begin(), answer.end(), mState.begin())) WinFunc(-1);
}

std::vector<int> GamePinTu::UpdateItem(const GamePlayArgs& args) {
    const int i = minigame::ArgInt(args, 0, -1), j = minigame::ArgInt(args, 1, -1);
    const int n = static_cast<int>(mState.size());
    // Missing or unreadable arguments become -1 and stop here, so the casts below see only real
    // positions. Equal i and j pass and change nothing.
    if (i >= 0 && i < n && j >= 0 && j < n) {
        std::swap(mState[static_cast<size_t>(i)], mState[static_cast<size_t>(j)]);
        LogState("GamePinTu", mState);
        if (mVo.IsCheckATime) JudgeFunc();
    }
    return mState;
}

}  // namespace Tesk
