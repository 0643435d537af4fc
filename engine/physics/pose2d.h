// Where an object stands in the plane: world position and z angle, without
// scale. Bodies take this pose; shapes carry the rest of the matrix.
#pragma once

#include <cmath>

#include "engine/core/object.h"

namespace eng::pose2d {

struct Pose {
    Vec2 position;
    float angle = 0;  // radians
};

inline Pose of(const Object& o) {
    const Mat4 m = o.transform().localToWorld();
    return {{m.m[3][0], m.m[3][1]}, std::atan2(m.m[0][1], m.m[0][0])};
}

inline Mat4 matrix(const Pose& p) {
    return Mat4::trs({p.position.x, p.position.y, 0}, {0, 0, p.angle * kRadToDeg}, {1, 1, 1});
}

inline bool nearlyEqual(const Mat4& a, const Mat4& b, float eps = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a.m[c][r] - b.m[c][r]) > eps) return false;
    return true;
}

}  // namespace eng::pose2d
