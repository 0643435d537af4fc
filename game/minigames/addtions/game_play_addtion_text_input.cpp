/*
 * Keeps the typed digits as one string and redraws the object's label after each change to it.
 * When the arguments carry the pad's own entries, the string is rebuilt from them; otherwise
 * single keys are added or removed here. Init takes the text back from the puzzle context's first
 * value.
 */
#include "game/minigames/addtions/game_play_addtion_text_input.h"

#include "game/minigames/addtions/addtion_helpers.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

void GamePlayAddtion_TextInput::Show() {
    minigame::SetLabel(&object(), mText);
}

void GamePlayAddtion_TextInput::ShowEntries(const std::vector<int>& entries) {
    mText.clear();
    for (int d : entries) {
        // The limit counts characters and is tested before each entry: with length 6, the entries
        // 1, 2, 3 give "123".
        if (static_cast<int>(mText.size()) >= length) break;
        mText += std::to_string(d);
    }
    Show();
}

void GamePlayAddtion_TextInput::Init(const GamePlayArgs& args) {
    mText.clear();
    const Vantor::VTBox* box = args.At(3);
    if (auto* context = box ? box->Component<JGamePlayContext>() : nullptr) {
        const Vantor::VTBox current = context->GetValueByIndex(0);
        if (const auto* entries = current.TryGet<std::vector<int>>()) {
            ShowEntries(*entries);
            return;
        }
    }
    Show();
}

void GamePlayAddtion_TextInput::ChangeFunc(const GamePlayArgs& args) {
    const int key = minigame::ArgInt(args, 0, 11);
    if (key == 11) return;
    // A pad hands over what it holds: the display follows it exactly (a key
    // the pad refused, past the answer's length, shows nothing either).
    if (const auto* entries = minigame::ArgInts(args, 2)) {
        ShowEntries(*entries);
        // Deleting redraws without the callback, here as in the single-key path below.
        if (key != -1) CallBack();
        return;
    }
    if (key == -1) {
        if (!mText.empty()) mText.pop_back();
        Show();
        return;
    }
    if (static_cast<int>(mText.size()) < length) mText += std::to_string(key);
    Show();
    CallBack();
}

void GamePlayAddtion_TextInput::ResetFunc() {
    mText.clear();
    Show();
}

}  // namespace Tesk
