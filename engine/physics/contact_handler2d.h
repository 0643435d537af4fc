// Trigger and collision notices, delivered after the physics step to every
// enabled component implementing ContactHandler2D on the collider's object
// (and on its rigid body's object when that is another one).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider2D;

struct Collision2D {
    Collider2D* self = nullptr;   // the collider on the receiving object
    Collider2D* other = nullptr;  // what it touched
    Vec2 relativeVelocity;        // other's velocity minus self's
    std::vector<Vec2> points;     // world contact points (empty on exit)
};

class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace eng
