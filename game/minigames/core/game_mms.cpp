/*
 * Routes a press either to judging or to the entry row.
 */
#include "game/minigames/core/game_mms.h"

namespace Tesk {

void GameMms::JudgeFunc() {
    // Vector equality includes length, so a partly filled row does not win; a wrong row stays as
    // entered.
    if (mEntries == mVo.AnswerIntArray) WinFunc(-1);
}

std::vector<int> GameMms::UpdateItem(const GamePlayArgs& args) {
    const int v = minigame::ArgInt(args, 2, -1);
    if (v == kConfirm)
        JudgeFunc();
    else
        Enter(v);
    LogState("GameMms", mEntries);
    return mEntries;
}

Vantor::VTBox GameMms::GetValueByIndex(int /*index*/) const {
    return minigame::BoxInts(mEntries);
}

}  // namespace Tesk
