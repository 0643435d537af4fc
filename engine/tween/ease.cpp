/*
 * Maps progress from 0 to 1 onto an easing curve, and converts curves to and from their names.
 * applyEase() pins both ends first and then evaluates one formula per curve; the bounce curves all
 * derive from a single helper. The name functions share one table whose positions stand for the
 * Ease values, so the table and the enum must be kept in the same order.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {

namespace {

// Four parabolas of equal steepness, each meeting the next at height 1. The first reaches 1 at t =
// 1/2.75, as 7.5625 / 2.75² = 1. The later ones are shifted to their own lowest point, at 0.75,
// 0.9375 and 0.984375, which makes each rebound shallower.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A name's index is cast straight to Ease and back, so a new curve needs its name at the matching
// place.
const char* const kNames[] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);

}  // namespace

// `s` sets how far the back curves overshoot; the other curves ignore it.
float applyEase(Ease ease, float t, float s) {
    if (t <= 0) {
        // Only the ends are pinned; back and elastic shapes live inside.
        return 0;
    }
    if (t >= 1) return 1;
    // Angular factors of the elastic waves: with 10t inside the sine, c4 repeats every 0.3 of t;
    // with 20t, c5 repeats every 0.225.
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The in-out curves join two halves at 0.5. Here both sides give 0.5 there: 2 * 0.25,
            // and 1 - 1 / 2.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // Near 0 this tends to 2^-10, about 0.001, not 0; the pinned start hides that small
            // step.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            // The split also keeps the roots real: at t = 0.75 the first form would take the root
            // of 1 - 2.25.
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: with s = 2, t = 0.5 gives 0.375 - 0.5 = -0.125. OutBack
            // mirrors it and reaches 1.125 there.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic:
            // The 10.75 offset puts the sine at -1 when t = 1, so the curve arrives at 1 without a
            // jump.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs the full bounce at double speed and half height: t = 0.25 takes
            // outBounce(0.5), about 0.766, and gives about 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

// The match is exact and case-sensitive: "outquad" finds nothing.
std::optional<Ease> easeByName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* easeName(Ease ease) {
    // Checked because an enum can hold a number outside the table; the "?" it then gives is not a
    // name easeByName() accepts.
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "?";
}

}  // namespace eng
