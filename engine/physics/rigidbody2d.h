// A Box2D body on an object: colliders on the object and below it (down to
// the next body) move with it. Dynamic bodies drive their transform; static
// and kinematic ones follow it. One world unit is one metre.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class Collider2D;
class Physics2D;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    static void registerType();

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // An unsimulated body takes no part in the step nor in queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float d);

    b2Body* body() const { return body_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    BodyType bodyType_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    bool simulated_ = true;
    bool fixedRotation_ = false;
    float linearDamping_ = 0;

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vec2 syncedPosition_;  // what the body and the transform last agreed on
    float syncedAngle_ = 0;
};

}  // namespace eng
