// Colliders: box, circle and polygon shapes with an offset, a trigger flag
// and material values. A collider joins the nearest enabled Rigidbody2D on
// its object or above; without one it gets a static body of its own that
// follows its transform.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    static void registerType();

    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    // Rebuilds the shape now; changed fields are also picked up before the
    // next physics step.
    void refresh();
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // World-space bounds of the shape; empty (w = h = 0) when not in the world.
    Rect bounds() const;
    bool overlapPoint(Vec2 world) const;

protected:
    void onEnable() override;
    void onDisable() override;
    // Shapes in the collider's own space, before offset, scale and pose.
    struct Shape {
        enum Kind { Circle, Polygon } kind = Polygon;
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;  // a convex polygon, at most 8 points
    };
    virtual std::vector<Shape> shapes() const = 0;
    // Whether the shape's own fields changed since it was built; noteBuilt remembers them.
    virtual bool shapeChanged() const { return false; }
    virtual void noteBuilt() {}

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    Physics2D* physics_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when there is no rigid body
    std::vector<b2Fixture*> fixtures_;
    Mat4 syncedPose_;  // relative to the body, when the fixtures were built
    struct Built {
        Vec2 offset;
        bool isTrigger = false;
        float density = 0, friction = 0, bounciness = 0;
    } built_;
    bool changedSinceBuilt() const;
    bool inWorld_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    static void registerType();
    Vec2 size{1, 1};

protected:
    std::vector<Shape> shapes() const override;
    bool shapeChanged() const override { return size != builtSize_; }
    void noteBuilt() override { builtSize_ = size; }

private:
    Vec2 builtSize_;
};

class CircleCollider2D : public Collider2D {
public:
    static void registerType();
    float radius = 0.5f;

protected:
    std::vector<Shape> shapes() const override;
    bool shapeChanged() const override { return radius != builtRadius_; }
    void noteBuilt() override { builtRadius_ = radius; }

private:
    float builtRadius_ = 0;
};

// Any simple polygon; concave ones are split into triangles.
class PolygonCollider2D : public Collider2D {
public:
    static void registerType();
    std::vector<Vec2> points;

protected:
    std::vector<Shape> shapes() const override;
    bool shapeChanged() const override { return points != builtPoints_; }
    void noteBuilt() override { builtPoints_ = points; }

private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace eng
