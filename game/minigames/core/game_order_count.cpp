#include "game/minigames/core/game_order_count.h"

namespace Tesk {

void GameOrderCount::AssignmentFunc(const std::vector<int>& state) {
    mEntries = state;
    if (mEntries.size() > mVo.AnswerIntArray.size()) mEntries.resize(mVo.AnswerIntArray.size());
}

std::vector<int> GameOrderCount::UpdateItem(const GamePlayArgs& args) {
    const int v = minigame::ArgInt(args, 2, -1);
    if (v == -1) {
        if (!mEntries.empty()) mEntries.pop_back();
    } else if (mEntries.size() < mVo.AnswerIntArray.size()) {
        mEntries.push_back(v);
    }
    LogState("GameOrderCount", mEntries);
    return mEntries;
}

Vantor::VTBox GameOrderCount::GetValueByIndex(int /*index*/) const {
    return mEntries.empty() ? -1 : mEntries.back();
}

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

void GameOrderCount::JudgeByCheackTime() {
    if (!mVo.IsCheckATime) return;
    if (FirstDifference() >= 0) {
        ClearFunc();
        LoseFunc();
        return;
    }
    if (mEntries.size() == mVo.AnswerIntArray.size()) WinFunc(-1);
}

void GameOrderCount2::JudgeByCheackTime() {
    if (!mVo.IsCheckATime) return;
    if (FirstDifference() >= 0) {
        LoseFunc();
        return;
    }
    if (mEntries.size() == mVo.AnswerIntArray.size()) WinFunc(-1);
}

}  // namespace Tesk
