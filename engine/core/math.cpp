/*
 * Composes, multiplies and inverts the affine matrices that place objects. The code relies on the
 * fourth row being 0, 0, 0, 1.
 */
#include "engine/core/math.h"

namespace eng {

// Rotation about z, then x, then y: R = Ry * Rx * Rz.
Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    // With e = (0, 0, 90) the cosine cz is about 0 and sz is 1, so c0 becomes (0, 1, 0): the x
    // axis turns onto y.
    const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // Columns of the rotation matrix.
    const Vec3 c0{cy * cz + sy * sx * sz, cx * sz, -sy * cz + cy * sx * sz};
    const Vec3 c1{-cy * sz + sy * sx * cz, cx * cz, sy * sz + cy * sx * cz};
    const Vec3 c2{sy * cx, -sx, cy * cx};
    Mat4 r;
    // Each column is scaled by one factor, so scale acts first, along the object's own axes, then
    // rotation, then translation.
    r.m[0][0] = c0.x * s.x, r.m[0][1] = c0.y * s.x, r.m[0][2] = c0.z * s.x;
    r.m[1][0] = c1.x * s.y, r.m[1][1] = c1.y * s.y, r.m[1][2] = c1.z * s.y;
    r.m[2][0] = c2.x * s.z, r.m[2][1] = c2.y * s.z, r.m[2][2] = c2.z * s.z;
    r.m[3][0] = t.x, r.m[3][1] = t.y, r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    // The determinant grows with the cube of a uniform scale: at 0.00001 it is about 1e-15, which
    // counts as degenerate too.
    if (std::fabs(det) < 1e-12f) return r;  // degenerate (a zero scale): identity
    const float inv = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * inv, r.m[1][0] = (c * h - b * i) * inv, r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = (f * g - d * i) * inv, r.m[1][1] = (a * i - c * g) * inv, r.m[2][1] = (c * d - a * f) * inv;
    r.m[0][2] = (d * h - e * g) * inv, r.m[1][2] = (b * g - a * h) * inv, r.m[2][2] = (a * e - b * d) * inv;
    const Vec3 t = translation();
    // Undoes the move after the 3x3 part. For scale 2 and translation 6 the inverse has scale 0.5
    // and translation -3, so 1 goes to 8 and back to 4 - 3 = 1.
    const Vec3 it = r.transformVector(t);
    r.m[3][0] = -it.x, r.m[3][1] = -it.y, r.m[3][2] = -it.z;
    return r;
}

}  // namespace eng
