/*
 * Gives Physics2D the outlines and material values it builds Box2D fixtures from, and hands a
 * collider over on enable and back on disable. Each collider class describes its outline in its
 * own space through shapes(); offset, scale and pose are applied later, in
 * Physics2D::buildFixtures. The finished fixtures are kept in the collider, and bounds() and
 * overlapPoint() read those rather than the fields, so an edited field shows there only after a
 * rebuild. That rebuild comes from refresh() or from the sync before the next step, which asks
 * changedSinceBuilt().
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace eng {

void Collider2D::registerType() {
    Types::add<Collider2D>("Collider2D")
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("density", &Collider2D::density)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness);
}
void BoxCollider2D::registerType() {
    Types::add<BoxCollider2D>("BoxCollider2D")
        .base<Collider2D>()
        .field("size", &BoxCollider2D::size);
}
void CircleCollider2D::registerType() {
    Types::add<CircleCollider2D>("CircleCollider2D")
        .base<Collider2D>()
        .field("radius", &CircleCollider2D::radius);
}
void PolygonCollider2D::registerType() {
    Types::add<PolygonCollider2D>("PolygonCollider2D")
        .base<Collider2D>()
        .field("points", &PolygonCollider2D::points);
}

void Collider2D::onEnable() {
    physics_ = world().system<Physics2D>();
    if (physics_) physics_->addCollider(*this);
}

// The collider may already be out of the world, taken out with its body. Clearing physics_ turns
// refresh() into a no-op and keeps removeBody from adding the collider again.
void Collider2D::onDisable() {
    if (physics_ && inWorld_) physics_->removeCollider(*this);
    physics_ = nullptr;
}

void Collider2D::refresh() {
    if (!physics_ || !inWorld_) return;
    physics_->destroyFixtures(*this);
    physics_->buildFixtures(*this);
    // Destroying fixtures ends their touching contacts, which queues exit events; they go out now
    // instead of waiting for the next step.
    physics_->flushContacts();
}

// Covers fields only. Changes of scale or pose are found by syncTransforms, which compares
// matrices.
bool Collider2D::changedSinceBuilt() const {
    return offset != built_.offset || isTrigger != built_.isTrigger || density != built_.density ||
           friction != built_.friction || bounciness != built_.bounciness || shapeChanged();
}

Rect Collider2D::bounds() const {
    bool any = false;
    b2AABB box;
    for (b2Fixture* f : fixtures_) {
        const b2AABB& a = f->GetAABB(0);
        if (!any)
            box = a;
        else
            box.Combine(a);
        any = true;
    }
    if (!any) return {};
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::overlapPoint(Vec2 p) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) {
        return f->GetBody()->IsEnabled() && f->TestPoint({p.x, p.y});
    });
}

std::vector<Collider2D::Shape> BoxCollider2D::shapes() const {
    const float hx = size.x / 2, hy = size.y / 2;
    Shape s;
    s.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return {s};
}

std::vector<Collider2D::Shape> CircleCollider2D::shapes() const {
    Shape s;
    s.kind = Shape::Circle;
    s.radius = radius;
    return {s};
}

namespace {
// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order. The square (0,0), (1,0), (1,1), (0,1) adds 0
// + 1 + 1 + 0 and gives 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t ia = (i + p.size() - 1) % p.size(), ib = (i + 1) % p.size();
            const Vec2 a = p[ia], v = p[i], b = p[ib];
            if (cross(a, v, b) <= 0) continue;  // reflex
            bool ear = true;
            // A corner is an ear only if no other vertex lies in or on its triangle; otherwise
            // cutting it would cover space outside the polygon.
            for (size_t j = 0; j < p.size() && ear; ++j)
                if (j != ia && j != i && j != ib && inTriangle(p[j], a, v, b)) ear = false;
            if (!ear) continue;
            out.push_back({a, v, b});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what we have
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}
}  // namespace

std::vector<Collider2D::Shape> PolygonCollider2D::shapes() const {
    std::vector<Shape> out;
    if (points.size() < 3) return out;
    std::vector<Vec2> p = points;
    // convex() and triangulate() take a positive cross product as a convex corner, so clockwise
    // input is turned round first.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    // A convex outline with more points than Box2D allows is split into triangles too.
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && convex(p)) {
        Shape s;
        s.points = p;
        out.push_back(s);
        return out;
    }
    for (auto& tri : triangulate(p)) {
        Shape s;
        s.points = tri;
        out.push_back(s);
    }
    return out;
}

}  // namespace eng
