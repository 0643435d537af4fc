// Frame timing.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    float delta = 0;          // scaled game time of this frame
    float unscaledDelta = 0;  // the frame's step before scaling
    double time = 0;          // game time since start
    double unscaledTime = 0;
    double realtime = 0;            // real seconds since start (uncapped)
    double timeSinceLevelLoad = 0;  // game time since the last scene load
    float timeScale = 1;
    float maximumDelta = 1.0f / 3;  // a stall never makes a bigger step
    std::int64_t frameCount = 0;
};

}  // namespace eng
