#include "game/minigames/core/game_mms.h"

namespace Tesk {

void GameMms::JudgeFunc() {
    if (mEntries == mVo.AnswerIntArray) WinFunc(-1);
}

void GameMms::AssignmentFunc(const std::vector<int>& state) {
    mEntries = state;
    if (mEntries.size() > mVo.AnswerIntArray.size()) mEntries.resize(mVo.AnswerIntArray.size());
}

std::vector<int> GameMms::UpdateItem(const GamePlayArgs& args) {
    const int v = minigame::ArgInt(args, 2, -1);
    if (v == kConfirm) {
        JudgeFunc();
    } else if (v == kDelete) {
        if (!mEntries.empty()) mEntries.pop_back();
    } else if (mEntries.size() < mVo.AnswerIntArray.size()) {
        mEntries.push_back(v);
    }
    LogState("GameMms", mEntries);
    return mEntries;
}

Vantor::VTBox GameMms::GetValueByIndex(int /*index*/) const {
    return minigame::BoxInts(mEntries);
}

}  // namespace Tesk
