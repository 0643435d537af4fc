// Local position, Euler rotation (degrees) and scale of an object; world
// values compose down the hierarchy. The world matrix is kept until this
// transform, an ancestor's or the parent changes.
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
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldDirty();
    }
    void setLocalRotation(Vec3 eulerDeg) {
        localRotation_ = eulerDeg;
        markWorldDirty();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldDirty();
    }

    Mat4 localMatrix() const;
    const Mat4& localToWorld() const {
        if (worldDirty_) computeWorld();
        return world_;
    }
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
    // This world matrix and those below it are stale (the object moved in
    // the hierarchy). The setters call it themselves.
    void markWorldDirty();

private:
    void computeWorld() const;

    Object& owner_;
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // A clean matrix has clean ancestors, so a dirty one has dirty
    // descendants and marking can stop there.
    mutable Mat4 world_;
    mutable bool worldDirty_ = true;
};

}  // namespace eng
