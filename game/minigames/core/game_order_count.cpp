/*
 * Compares an entered row with AnswerIntArray position by position. JudgeFunc waits for a full
 * row, while JudgeEach can fail a row at its first wrong entry.
 */
#include "game/minigames/core/game_order_count.h"

namespace Tesk {

std::vector<int> GameOrderCount::UpdateItem(const GamePlayArgs& args) {
    Enter(minigame::ArgInt(args, 2, -1));
    LogState("GameOrderCount", mEntries);
    return mEntries;
}

Vantor::VTBox GameOrderCount::GetValueByIndex(int /*index*/) const {
    return mEntries.empty() ? -1 : mEntries.back();
}

// The length test comes first, so an extra entry counts as a difference instead of reading past
// the answer. With answer 1, 2, 3 the row 1, 2, 4 gives 2, but the short row 1, 2 gives -1, so
// callers must compare lengths before a win.
int GameOrderCount::FirstDifference() const {
    const auto& answer = mVo.AnswerIntArray;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (i >= answer.size() || mEntries[i] != answer[i]) return static_cast<int>(i);
    return -1;
}

void GameOrderCount::JudgeFunc() {
    if (mEntries.size() != mVo.AnswerIntArray.size()) return;
    if (FirstDifference() >= 0) {
        ClearFunc();
        LoseFunc();
        return;
    }
    WinFunc(-1);
}

void GameOrderCount::JudgeEach(bool clearWrong) {
    if (!mVo.IsCheckATime) return;
    if (FirstDifference() >= 0) {
        if (clearWrong) ClearFunc();
        LoseFunc();
        return;
    }
    if (mEntries.size() == mVo.AnswerIntArray.size()) WinFunc(-1);
}

void GameOrderCount::JudgeByCheackTime() {
    JudgeEach(true);
}

void GameOrderCount2::JudgeByCheackTime() {
    JudgeEach(false);
}

}  // namespace Tesk
