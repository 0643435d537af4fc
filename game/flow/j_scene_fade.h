// The full-screen fade around scene changes: darken over 0.8 s, hold 0.1 s,
// call the midpoint step, brighten over 0.8 s, call the end step.
#pragma once

#include <functional>

#include "engine/core/math.h"

namespace Tesk {

class JSceneFade {
public:
    JSceneFade() { ResetFunc(); }

    void ResetFunc();
    void StartFunc() { isRun = true; }
    bool IsFadeScene() const { return isRun; }
    // `delta` is the frame's game time in seconds.
    void UpdateFunc(float delta);
    void OnGUI() const;

    eng::Color colorLerp{0, 0, 0, 0};
    eng::Color startColor{0, 0, 0, 0};
    eng::Color endColor{0, 0, 0, 1};
    float fadeTime = 0.8f;
    float waitTime = 0.1f;
    float runTime = 0;
    bool isFlip = false;
    bool isRun = false;
    std::function<void()> waitStageCallBack;
    std::function<void()> waitEndCallBack;
};

}  // namespace Tesk
