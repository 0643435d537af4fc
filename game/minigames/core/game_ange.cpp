/*
 * Steps, sets and judges dial positions held in the shared state. UpdateItem only changes the
 * state; winning or losing is decided in JudgeFunc, which JudgeByCheackTime calls if the record
 * asks for it. GameAnge2 adds direct writes, and GameAnge3 compares the state with several answers
 * cut from one array when it is built.
 */
#include "game/minigames/core/game_ange.h"

#include <algorithm>

namespace Tesk {

GameAnge::GameAnge(const MTAnswervo& vo) : GameFixedState(vo) {}

void GameAnge::JudgeFunc() {
    if (mState == mVo.AnswerIntArray)
        WinFunc(-1);
    else
        LoseFunc();
}

void GameAnge::JudgeByCheackTime() {
    if (mVo.IsCheckATime) JudgeFunc();
}

void GameAnge::Step(int index, bool up) {
    if (index < 0 || static_cast<size_t>(index) >= mState.size()) return;
    // The record check refuses a count below 1, so the wrap is always defined.
    const int count = std::max(1, mVo.AnswerTypeCount);
    // With a count of 10, 9 steps up to 0 and 0 steps down to 9. A larger value written directly,
    // such as 12, also goes to 0 on a step up.
    int& v = mState[static_cast<size_t>(index)];
    if (up)
        v = v + 1 >= count ? 0 : v + 1;
    else
        v = v - 1 < 0 ? count - 1 : v - 1;
}

std::vector<int> GameAnge::UpdateItem(const GamePlayArgs& args) {
    Step(minigame::ArgInt(args, 0, -1), minigame::ArgBool(args, 1));
    LogState("GameAnge", mState);
    return mState;
}

std::vector<int> GameAnge2::UpdateItem(const GamePlayArgs& args) {
    const int index = minigame::ArgInt(args, 0, -1);
    const int value = minigame::ArgInt(args, 2, -1);
    // A missing third argument also reads as -1, so such a call steps the dial.
    if (value != -1) {
        if (index >= 0 && static_cast<size_t>(index) < mState.size())
            mState[static_cast<size_t>(index)] = value;
    } else {
        Step(index, minigame::ArgBool(args, 1));
    }
    LogState("GameAnge2", mState);
    return mState;
}

GameAnge3::GameAnge3(const MTAnswervo& vo) : GameAnge(vo), mAnswers(SplitAnswers(vo)) {}

std::vector<std::vector<int>> GameAnge3::SplitAnswers(const MTAnswervo& vo) {
    const auto& all = vo.AnswerIntArray;
    if (vo.SplitIntArray.empty()) return {all};
    std::vector<std::vector<int>> out;
    size_t at = 0;
    for (int len : vo.SplitIntArray) {
        // Lengths 3 and 2 over nine values give positions 0-2 and 3-4, and the remainder 5-8
        // becomes the last answer. The clamp keeps each slice inside the array.
        const size_t n = std::min(static_cast<size_t>(std::max(0, len)), all.size() - at);
        out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                         all.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
    return out;
}

void GameAnge3::JudgeFunc() {
    // The first match is reported, so of two equal answers the lower number wins.
    for (size_t i = 0; i < mAnswers.size(); ++i)
        if (mState == mAnswers[i]) {
            WinFunc(static_cast<int>(i));
            return;
        }
    LoseFunc();
}

}  // namespace Tesk
