/*
 * Runs a timed fade to black and back, one UpdateFunc() per frame, with OnGUI() drawing the
 * current colour. isFlip tells the darkening half from the brightening one, and runTime restarts
 * between them.
 */
#include "game/flow/j_scene_fade.h"

#include <algorithm>

#include "engine/gui/immediate.h"

namespace Tesk {

void JSceneFade::ResetFunc() {
    startColor = {0, 0, 0, 0};
    endColor = {0, 0, 0, 1};
    colorLerp = startColor;
    isFlip = false;
    isRun = false;
    fadeTime = 0.8f;
    waitTime = 0.1f;
    runTime = 0;
}

void JSceneFade::UpdateFunc(float delta) {
    if (!isRun) return;
    runTime += delta;
    // At 0.4 s of 0.8 the alpha is 0.5; the clamp holds it at 1 during the wait.
    const float t = std::clamp(runTime / fadeTime, 0.0f, 1.0f);
    colorLerp = {eng::lerp(startColor.r, endColor.r, t), eng::lerp(startColor.g, endColor.g, t),
                 eng::lerp(startColor.b, endColor.b, t), eng::lerp(startColor.a, endColor.a, t)};
    if (!isFlip) {
        if (runTime > fadeTime + waitTime) {
            isFlip = true;
            runTime = 0;
            startColor = {0, 0, 0, 1};
            endColor = {0, 0, 0, 0};
            // Copied: the step may start another fade, which keeps its callbacks.
            if (auto step = waitStageCallBack) step();
        }
    } else if (runTime > fadeTime) {
        // Resetting first lets the end step start a new fade without having it wiped.
        ResetFunc();
        if (auto end = waitEndCallBack) end();
    }
}

void JSceneFade::OnGUI() const {
    if (colorLerp.a <= 0) return;  // idle: fully transparent
    eng::gui::drawScreenRect(colorLerp);
}

}  // namespace Tesk
