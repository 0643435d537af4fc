// Local position, Euler rotation (degrees) and scale of an object; world
// values compose down the hierarchy and are computed on demand.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Vec3 localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Vec3 eulerDeg) { localRotation_ = eulerDeg; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }

    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 world);
    // Summed Euler angles up the hierarchy: exact for the z-only rotations of 2D.
    Vec3 rotation() const;
    void setRotation(Vec3 worldEulerDeg);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Object& object() const { return owner_; }

private:
    Object& owner_;
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
