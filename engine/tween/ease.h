// Easing curves: progress 0..1 in, eased progress out (back and elastic
// overshoot outside 0..1). A tween without an ease set uses OutQuad.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

// `overshoot` only matters for the back eases.
float applyEase(Ease ease, float t, float overshoot = kBackOvershoot);

// "OutQuad", "InOutBack", ... as in the enumeration; nothing for an unknown name.
std::optional<Ease> easeByName(std::string_view name);
const char* easeName(Ease ease);

}  // namespace eng
