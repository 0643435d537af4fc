/*
 * Checks the easing curves at chosen times against known values, then the end points and the names
 * of the curves. The calls to applyEase() are independent of each other, so the order of tests and
 * cases does not matter.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using eng::Ease;

namespace {

// One sample: the curve at time t, with t from 0 to 1, should give expected.
struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KeyPoints) {
    // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25² = 0.125, and OutQuint at
    // 0.5 is 1 - 0.5⁵ = 0.96875.
    const Point points[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        // Back with overshoot 1.70158: the classic dip below 0 and bump above 1.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(eng::applyEase(p.ease, p.t), p.expected, 1e-5f)
            << eng::easeName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Goes through the enum by number, so it relies on InOutBounce being the last value; a curve
    // added behind it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(eng::applyEase(e, 0), 0) << eng::easeName(e);
        EXPECT_FLOAT_EQ(eng::applyEase(e, 1), 1) << eng::easeName(e);
        // The name must lead back to the same curve, so two curves cannot share a name.
        EXPECT_EQ(eng::easeByName(eng::easeName(e)), e);
    }
    EXPECT_FALSE(eng::easeByName("OutWobble"));
}

TEST(Ease, BackOvershootIsAdjustable) {
    // With no overshoot the back ease is a plain cubic.
    EXPECT_NEAR(eng::applyEase(Ease::InBack, 0.5f, 0), 0.125f, 1e-6f);
    // A larger overshoot dips deeper: at 0.3 about -0.162 with 3, against about -0.080 with the
    // default.
    EXPECT_LT(eng::applyEase(Ease::InBack, 0.3f, 3), eng::applyEase(Ease::InBack, 0.3f));
}

}  // namespace
