// A rolling drum: the object's children but the last are the drum's items,
// rolling past a window `showCount` items tall as the dial value steps up or
// down (0.15 s a step). The last child stays put (the window's frame).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/minigames/core/i_addtion.h"

namespace Tesk {

class CutObjAnimCom : public IGamePlayAddtion {
public:
    static constexpr float kStepSeconds = 0.15f;
    bool isVertical = true;
    float offsetDis = 1;
    int showCount = 3;
    int initIndex = 0;

    void Init(const GamePlayArgs& args) override;
    // [index, isUp, ...]: one step up or down from the previous target.
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override;
    void UpdateSelf(float /*v*/) override {}
    void update() override;

    float Phase() const { return mPhase; }
    bool Rolling() const { return mRunning; }
    int ItemCount() const { return static_cast<int>(mItems.size()); }

protected:
    void awake() override;
    // A roll cut short ends at its target: the drum keeps showing the
    // value the puzzle holds when it comes back.
    void onDisable() override;

private:
    void Layout(float phase);
    // The step ends where it was headed (the phase kept in 0..1) and reports.
    void Settle();
    std::vector<eng::Ref<eng::Object>> mItems;
    float mPhase = 0, mFrom = 0, mTarget = 0, mTime = 0;
    bool mRunning = false;
    bool mReady = false;
};

}  // namespace Tesk
