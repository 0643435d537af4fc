/*
 * Keeps the row within the answer's length, both when a state is restored and when a value is
 * entered.
 */
#include "game/minigames/core/game_entry_row.h"

namespace Tesk {

void GameEntryRow::AssignmentFunc(const std::vector<int>& state) {
    mEntries = state;
    if (mEntries.size() > mVo.AnswerIntArray.size()) mEntries.resize(mVo.AnswerIntArray.size());
}

void GameEntryRow::Enter(int value) {
    if (value == kDelete) {
        // Deleting from an empty row does nothing.
        if (!mEntries.empty()) mEntries.pop_back();
    } else if (mEntries.size() < mVo.AnswerIntArray.size()) {
        mEntries.push_back(value);
    }
}

}  // namespace Tesk
