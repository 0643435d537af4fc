// Sampling of quadratic Bezier curves for the curve flights.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace Tesk::Utils {

// Points at t = 0, 1/count, 2/count, ... while t < 1 (t summed in single
// precision, so rounding may add one), z 0, then the target itself. A count
// of 0 or less gives the target alone (it used to never end). `parent` is
// not used.
std::vector<eng::Vec3> GetBersaier2(int count, const eng::Object* parent, eng::Vec3 origin,
                                    eng::Vec3 target, eng::Vec3 control);

}  // namespace Tesk::Utils
