/*
 * Keeps a component's physics settings and passes them on to its Box2D body while it has one.
 * Enabling asks the world's Physics2D for a body, and disabling gives it back. Each setter stores
 * its value first, so it also works with no body, and the velocity getters prefer the body's live
 * value.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace eng {

void Rigidbody2D::registerType() {
    Types::add<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType_)
        .field("velocity", &Rigidbody2D::velocity_)
        .field("angularVelocity", &Rigidbody2D::angularVelocity_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("simulated", &Rigidbody2D::simulated_)
        .field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .field("linearDamping", &Rigidbody2D::linearDamping_);
}

namespace {
// Mapped by name because the numbers differ: Dynamic is 0 here, but 0 is b2_staticBody in Box2D.
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

void Rigidbody2D::onEnable() {
    physics_ = world().system<Physics2D>();
    if (physics_) physics_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    // A null body_ means there is nothing to give back.
    if (physics_ && body_) physics_->removeBody(*this);
    physics_ = nullptr;
}

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = type;
    if (body_) {
        // Box2D forbids changing the type while its world is locked, as during a contact callback.
        body_->SetType(toB2(type));
        body_->SetAwake(type != BodyType::Static);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians: a body turning at pi reads as 180 here.
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    // Like SetType, this needs an unlocked world.
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::setFixedRotation(bool on) {
    fixedRotation_ = on;
    // A change here also zeroes the body's spin, so angularVelocity() then reads 0.
    if (body_) body_->SetFixedRotation(on);
}

void Rigidbody2D::setLinearDamping(float d) {
    linearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

}  // namespace eng
