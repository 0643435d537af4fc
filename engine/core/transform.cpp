/*
 * Derives world values from an object's local ones and those of its ancestors. A change marks the
 * subtree stale, and the next read of localToWorld rebuilds the matrix, asking the parent for its
 * own first. World rotation and scale bypass that matrix and walk up the parents on each call.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

Mat4 Transform::localMatrix() const {
    // Most objects are not rotated: skip the trigonometry for them.
    if (localRotation_.x != 0 || localRotation_.y != 0 || localRotation_.z != 0)
        return Mat4::trs(localPosition_, localRotation_, localScale_);
    Mat4 m;
    m.m[0][0] = localScale_.x, m.m[1][1] = localScale_.y, m.m[2][2] = localScale_.z;
    m.m[3][0] = localPosition_.x, m.m[3][1] = localPosition_.y, m.m[3][2] = localPosition_.z;
    return m;
}

void Transform::computeWorld() const {
    const Object* p = owner_.parent();
    // The parent's call rebuilds it if it is stale, so a clean matrix ends up with clean
    // ancestors.
    world_ = p ? p->transform().localToWorld() * localMatrix() : localMatrix();
    worldDirty_ = false;
}

void Transform::markWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().markWorldDirty();
}

void Transform::setPosition(Vec3 world) {
    const Object* p = owner_.parent();
    localPosition_ = p ? p->transform().worldToLocal().transformPoint(world) : world;
    markWorldDirty();
}

Vec3 Transform::rotation() const {
    Vec3 r = localRotation_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation();
    return r;
}

void Transform::setRotation(Vec3 world) {
    const Object* p = owner_.parent();
    // Under a parent whose world rotation is 30 degrees, asking for 90 stores 60.
    localRotation_ = p ? world - p->transform().rotation() : world;
    markWorldDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace eng
