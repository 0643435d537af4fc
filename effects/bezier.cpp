/*
 * Samples a quadratic curve by its three weights, which sum to 1 at each t, and closes it with the
 * exact target.
 */
#include "effects/bezier.h"

#include <algorithm>

namespace Tesk::Utils {

std::vector<eng::Vec3> GetBersaier2(int count, const eng::Object*, eng::Vec3 origin,
                                    eng::Vec3 target, eng::Vec3 control) {
    std::vector<eng::Vec3> points;
    if (count > 0) {
        const float step = 1.0f / static_cast<float>(count);
        // Two spare places hold the target and a possible rounding sample; the cap limits only the
        // memory reserved up front.
        points.reserve(static_cast<size_t>(std::min(count, 4096)) + 2);
        for (float t = 0; t < 1; t += step) {
            const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
            points.push_back({a * origin.x + b * control.x + c * target.x,
                              a * origin.y + b * control.y + c * target.y, 0});
        }
    }
    points.push_back(target);
    return points;
}

}  // namespace Tesk::Utils
