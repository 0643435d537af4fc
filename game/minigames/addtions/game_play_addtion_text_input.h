// The display of a code pad: one add-on for all its keys, whose indices are
// the digits, -1 (delete) and 11 (confirm). It shows what the pad holds, so
// a code typed before the scene was left comes back on the display too.
#pragma once

#include <string>

#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class GamePlayAddtion_TextInput : public IGamePlayAddtion {
public:
    int length = 6;

    void Init(const GamePlayArgs& args) override;
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override;
    void UpdateSelf(float /*v*/) override {}
    const std::string& Typed() const { return mText; }

private:
    void Show();
    void ShowEntries(const std::vector<int>& entries);
    std::string mText;
};

}  // namespace Tesk
