/*
 * Collects a row of readings. UpdateTxt shows a reading in the label at index and holds it in
 * mPending; ClickOKFunc passes it to the cell and steps on to the next label. After the last
 * label, Clear empties the row and resets a puzzle not yet won.
 */
#include "game/minigames/drivers/game_play_lv6_ctrl.h"

#include <string>

#include "engine/core/object.h"
#include "game/minigames/addtions/addtion_helpers.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

void GamePLayLv6_Ctrl::awake() {
    mCell = object().get<JGamePlayCell>();
    // A fresh start empties the labels only: resetting the puzzle here would
    // throw away the state saved for it.
    Clear(false);
}

void GamePLayLv6_Ctrl::Clear(bool resetPuzzle) {
    index = 0;
    mPending = -1;
    for (auto& t : textArray) minigame::SetLabel(t.get(), {});
    if (!resetPuzzle) return;
    // A solved row is left solved.
    if (auto* c = mJGamePlayContext.get(); c && !c->IsWon()) c->ResetFunc();
}

void GamePLayLv6_Ctrl::UpdateTxt(int reading) {
    mPending = reading;
    if (index >= 0 && index < static_cast<int>(textArray.size()))
        minigame::SetLabel(textArray[static_cast<size_t>(index)].get(), std::to_string(reading));
}

void GamePLayLv6_Ctrl::ClickOKFunc() {
    // -1 means no reading since the last OK, so a second press does nothing; 0 is a real reading.
    if (mPending == -1) return;
    const int reading = mPending;
    ++index;
    if (auto* cell = mCell.get()) cell->UpdateItem(reading);
    // With three labels, the third OK raises index to 3 and ends the row.
    if (index >= static_cast<int>(textArray.size())) {
        if (object().activeInHierarchy())
            startRoutine(ClearNextFrame());
        else
            Clear(true);
    }
    mPending = -1;
}

eng::Routine GamePLayLv6_Ctrl::ClearNextFrame() {
    co_await eng::nextFrame();
    Clear(true);
}

bool GamePLayLv6_Ctrl::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "ClickOKFunc") {
        ClickOKFunc();
        return true;
    }
    if (name == "UpdateTxt") {
        // A wrong argument type changes nothing, yet the message counts as handled.
        if (const int* v = std::any_cast<int>(&arg)) UpdateTxt(*v);
        return true;
    }
    return false;
}

}  // namespace Tesk
