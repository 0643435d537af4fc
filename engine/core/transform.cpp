#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

Mat4 Transform::localToWorld() const {
    Mat4 m = localMatrix();
    for (const Object* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

void Transform::setPosition(Vec3 world) {
    const Object* p = owner_.parent();
    localPosition_ = p ? p->transform().worldToLocal().transformPoint(world) : world;
}

Vec3 Transform::rotation() const {
    Vec3 r = localRotation_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation();
    return r;
}

void Transform::setRotation(Vec3 world) {
    const Object* p = owner_.parent();
    localRotation_ = p ? world - p->transform().rotation() : world;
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
