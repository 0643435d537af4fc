// A line segment that grows from nothing to its full length (on the line
// template of GamePlayAddition_PointLine). The fill 0..1 goes to its sprite
// renderer's material "_FillAmount" (a "Custom/CutUv" fill, the material
// shared with any other effect on the renderer).
#pragma once

#include <functional>

#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class PointLineCom : public eng::Component {
public:
    // Template lengths per second.
    float speed = 1;
    // The renderer's width when the line was made: a line this long fills in
    // 1 / speed seconds, longer ones take proportionally longer.
    float standSiz = 0;

    // Starts growing from empty; `callback` runs once when full (kept until
    // then or until NullCallBack).
    void LerpFunc(std::function<void()> callback);
    // Full at once, without the callback.
    void JumpFunc();
    // Empty and stopped.
    void ResetFunc();
    void NullCallBack() { mCallBack = nullptr; }

    bool Running() const { return mRunning; }
    float Fill() const { return mFill; }
    void update() override;

protected:
    void awake() override;

private:
    void SetFill(float f);
    float mTimer = 0;
    float mStep = 0;  // fill per second
    float mFill = 0;
    bool mRunning = false;
    std::function<void()> mCallBack;
};

}  // namespace Tesk
