// Shows a dial value by turning (Rotate: value × `value` degrees about z) or
// sliding (MoveY: local y = value × `value`) the add-on's object.
#pragma once

#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class GamePlayAddtion_Trans : public IGamePlayAddtion {
public:
    JGamePlaySelfType GamePlaySelfType = JGamePlaySelfType::Rotate;
    float value = 36;

    void Init(const GamePlayArgs& args) override { ChangeFunc(args); }
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override {}
    void UpdateSelf(float v) override;
};

}  // namespace Tesk
