// What a cell's add-on answers: it shows the cell's value (a turned wheel, a
// sprite, digits, a line) and, once the change is shown, calls back so a
// judge waiting for it can run.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class IAddtion : public eng::Component {
public:
    // After every input: [index, isUp, current].
    virtual void ChangeFunc(const GamePlayArgs& args) = 0;
    // When the context starts: [index, isUp, value, context].
    virtual void Init(const GamePlayArgs& args) = 0;
    virtual void ResetFunc() = 0;
};

class IGamePlayAddtion : public IAddtion {
public:
    // Called once the add-on has shown a change; the cell sets it before each
    // change (it replaces the previous one) and it is kept until replaced.
    std::function<void()> addtionCallBack;
    virtual void UpdateSelf(float value) = 0;

protected:
    void CallBack() {
        if (addtionCallBack) addtionCallBack();
    }
};

}  // namespace Tesk
