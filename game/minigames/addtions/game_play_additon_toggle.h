// Shows a value as objects: `Toggle` shows the first v objects (with
// `isHideForegoing` only the v-th of them), `ToggleObj` shows the object at
// v (with `isHideForegoing` hiding every other). A value outside the objects
// is refused with a log line and changes nothing.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class GamePlayAdditon_Toggle : public IGamePlayAddtion {
public:
    std::vector<eng::Ref<eng::Object>> objArray;
    bool isHideForegoing = false;

    void Init(const GamePlayArgs& args) override { ChangeFunc(args); }
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override;
    void UpdateSelf(float v) override;

protected:
    // Logs and answers false for a value outside 0..limit.
    bool InRange(int v, int limit) const;
};

class GamePlayAdditon_ToggleObj : public GamePlayAdditon_Toggle {
public:
    void UpdateSelf(float v) override;
};

}  // namespace Tesk
