/*
 * Runs a Box2D world beside the scene graph. Each step copies moved transforms into Box2D,
 * advances it, writes the body poses back to the transforms and then reports contacts. Solid
 * contacts come from Box2D's listener and trigger contacts from an overlap pass; both are queued
 * in pending_ and handed out by flushContacts(), outside the Box2D step, because handlers may
 * change bodies and colliders while Box2D locks its world during a step. Fixtures, bodies_ and
 * colliders_ hold plain pointers to components, so these have to be removed here before they go
 * away. The point and ray queries see the world as it was last synced or stepped.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_handler2d.h"
#include "engine/physics/pose2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {

// buildFixtures stores the collider in the user data of each fixture it makes, so the result is
// not null for those.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Lets a lambda serve as a Box2D query callback. The lambda returns true to go on to the next
// fixture and false to end the query.
template <class Fn>
struct QueryAdapter : b2QueryCallback {
    Fn fn;
    explicit QueryAdapter(Fn f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* f) override { return fn(f); }
};
template <class Fn>
QueryAdapter<Fn> query(Fn fn) {
    return QueryAdapter<Fn>(std::move(fn));
}

// A mask of 5 (binary 101) sees layers 0 and 2. Layers outside 0 to 31 have no bit and pass under
// any mask; the range check also keeps the shift defined.
bool layerSeen(const Collider2D& c, unsigned mask) {
    const int layer = c.object().layer();
    return layer < 0 || layer >= 32 || (mask & (1u << layer)) != 0;
}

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

// Polygons Box2D would weld into less than a triangle.
bool usablePolygon(const std::vector<b2Vec2>& p) {
    // One edge shorter than the slop rejects the whole polygon, as does a nearly flat one. The
    // area is taken without its sign because a mirroring scale turns the points clockwise.
    if (p.size() < 3) return false;
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2 u = p[i], v = p[(i + 1) % p.size()];
        area += u.x * v.y - v.x * u.y;
        if (b2DistanceSquared(u, v) < b2_linearSlop * b2_linearSlop) return false;
    }
    return std::abs(area / 2) > b2_linearSlop * b2_linearSlop;
}

}  // namespace

class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2D& p) : physics_(p) {}
    void BeginContact(b2Contact* c) override { record(c, true); }
    void EndContact(b2Contact* c) override { record(c, false); }

private:
    // Called by Box2D in the middle of a step or while a fixture is being destroyed, so it only
    // copies what the event needs and leaves the handlers for flushContacts().
    void record(b2Contact* c, bool begin) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;  // triggers are tracked by overlap
        ContactEvent e;
        e.a = colliderOf(fa);
        e.b = colliderOf(fb);
        e.begin = begin;
        const b2Vec2 va = fa->GetBody()->GetLinearVelocity(),
                     vb = fb->GetBody()->GetLinearVelocity();
        // Seen from a: if a moves at (3, 0) and b rests, this is (-3, 0). deliver() flips the sign
        // for b.
        e.relativeVelocity = {vb.x - va.x, vb.y - va.y};
        if (begin) {
            b2WorldManifold m;
            c->GetWorldManifold(&m);
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                e.points.push_back({m.points[i].x, m.points[i].y});
        }
        physics_.pending_.push_back(std::move(e));
    }
    Physics2D& physics_;
};

Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2{0, 0})),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    // The world is remembered so that the destructor disconnects from the same one, whatever is
    // current by then.
    worldOwner_ = World::current();
    if (worldOwner_)
        sceneLoadedConn_ =
            worldOwner_->sceneLoaded.connect([this](Scene& s) { applySceneSettings(s); });
}

Physics2D::~Physics2D() {
    // The connected lambda holds this, so it must not outlive the system.
    if (worldOwner_) worldOwner_->sceneLoaded.disconnect(sceneLoadedConn_);
    // Components outliving the system forget it; their Box2D parts go with the world.
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->attached_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->inWorld_ = false;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    world_->SetContactListener(nullptr);
}

Physics2D* Physics2D::current() {
    World* w = World::current();
    return w ? w->system<Physics2D>() : nullptr;
}

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
}

// Runs for each loaded scene and starts from zero, so gravity does not carry over from the scene
// before. Only an array of exactly two numbers is taken, such as [0, -10]; anything else logs an
// error and leaves gravity at zero.
void Physics2D::applySceneSettings(Scene& scene) {
    Vec2 g{0, 0};
    const Json& s = scene.settings();
    if (s.is_object() && s.contains("gravity")) {
        const Json& j = s["gravity"];
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            g = {j[0].get<float>(), j[1].get<float>()};
        else
            log::error("Scene '", scene.name(),
                       "': settings.gravity must be [x, y]; gravity stays off");
    }
    setGravity(g);
}

// ---- bodies and colliders ------------------------------------------------------

b2Body* Physics2D::makeBody(const Object& o, int type) {
    const pose2d::Pose p = pose2d::of(o);
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(type);
    def.position = {p.position.x, p.position.y};
    def.angle = p.angle;
    return world_->CreateBody(&def);
}

Rigidbody2D* Physics2D::bodyFor(const Collider2D& c) const {
    // Searches from the collider's own object upwards, so the nearest body wins. Rigid bodies
    // without a Box2D body are passed over, which removeBody relies on when it looks for a new
    // home for its colliders.
    for (const Object* o = &c.object(); o; o = o->parent())
        for (Rigidbody2D* rb : o->getAll<Rigidbody2D>())
            if (rb->body_) return rb;
    return nullptr;
}

void Physics2D::addBody(Rigidbody2D& rb) {
    rb.physics_ = this;
    rb.body_ = makeBody(rb.object(), toB2(rb.bodyType_));
    b2Body* b = rb.body_;
    b->SetGravityScale(rb.gravityScale_);
    b->SetFixedRotation(rb.fixedRotation_);
    b->SetLinearDamping(rb.linearDamping_);
    b->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
    // The component keeps degrees a second, Box2D radians: 90 becomes about 1.57.
    b->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
    b->SetEnabled(rb.simulated_);
    // Recording the starting pose keeps the next syncTransforms from taking it for a move.
    const pose2d::Pose p = pose2d::of(rb.object());
    rb.syncedPosition_ = p.position;
    rb.syncedAngle_ = p.angle;
    bodies_.push_back(&rb);
    // Colliders already in the world below this body move onto it.
    for (Collider2D* c : rb.object().getAllInChildren<Collider2D>())
        if (c->inWorld_ && c->attached_ != &rb && bodyFor(*c) == &rb) {
            removeCollider(*c);
            addCollider(*c);
        }
}

void Physics2D::removeBody(Rigidbody2D& rb) {
    // A copy, because removeCollider erases from rb.colliders_ during the loop.
    const std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) removeCollider(*c);
    // Velocities are saved before the body is destroyed, so that a later addBody starts with them
    // again.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    world_->DestroyBody(rb.body_);
    // Has to be null before the colliders are added again below, or bodyFor would find this body
    // once more.
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    flushContacts();
    // Colliders that stay in the world fall back to a body above or their own.
    for (Collider2D* c : attached)
        if (c->isActiveAndEnabled() && c->object().activeInHierarchy() && c->physics_ == this &&
            !c->inWorld_)
            addCollider(*c);
}

// Exactly one of attached_ and ownBody_ gets set here; buildFixtures takes its body from whichever
// it is.
void Physics2D::addCollider(Collider2D& c) {
    c.physics_ = this;
    if (Rigidbody2D* rb = bodyFor(c)) {
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
    } else {
        c.ownBody_ = makeBody(c.object(), b2_staticBody);
    }
    colliders_.push_back(&c);
    c.inWorld_ = true;
    buildFixtures(c);
    flushContacts();
}

// Does nothing for a collider already out. Trigger exits are queued first, then destroying the
// fixtures queues the collision exits. The collider's own body goes after its fixtures, which are
// destroyed through it. Delivery comes last, when the collider is fully detached and handlers find
// the lists consistent.
void Physics2D::removeCollider(Collider2D& c) {
    if (!c.inWorld_) return;
    dropTriggerPairs(c);
    destroyFixtures(c);
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    if (c.attached_) std::erase(c.attached_->colliders_, &c);
    c.attached_ = nullptr;
    std::erase(colliders_, &c);
    c.inWorld_ = false;
    flushContacts();
}

void Physics2D::buildFixtures(Collider2D& c) {
    b2Body* body = c.attached_ ? c.attached_->body_ : c.ownBody_;
    if (!body) return;
    const Object& bodyObject = c.attached_ ? c.attached_->object() : c.object();
    // Maps the collider's space into the body's frame. A pose holds only position and angle, so
    // scale stays in this matrix and ends up in the shape. With the body at (10, 0) and an
    // unrotated child at (12, 0) of scale 2, the point (0.5, 0.5) becomes (3, 1).
    const Mat4 rel = pose2d::matrix(pose2d::of(bodyObject)).inverseAffine() *
                     c.object().transform().localToWorld();
    c.syncedPose_ = rel;
    // Noted even if no fixture comes out of it; otherwise syncTransforms would rebuild a shapeless
    // collider, and warn about it, each frame.
    c.built_ = {c.offset, c.isTrigger, c.density, c.friction, c.bounciness};
    c.noteBuilt();
    // The offset is added before the matrix, so it turns and scales with the object.
    auto place = [&](Vec2 p) {
        const Vec3 q = rel.transformPoint({p.x + c.offset.x, p.y + c.offset.y, 0});
        return b2Vec2{q.x, q.y};
    };
    bool skipped = false;
    const std::vector<Collider2D::Shape> shapes = c.shapes();
    if (shapes.empty())
        log::warn(c.object().path(), ": the collider has no shape (a polygon needs three points)");
    for (const Collider2D::Shape& s : shapes) {
        b2FixtureDef fd;
        fd.density = c.density;
        fd.friction = c.friction;
        fd.restitution = c.bounciness;
        fd.isSensor = c.isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        if (s.kind == Collider2D::Shape::Circle) {
            // A Box2D circle cannot become an ellipse, so the longer axis decides: radius 0.5 at
            // scale (2, 3) gives 1.5.
            const Vec3 sx = rel.transformVector({1, 0, 0}), sy = rel.transformVector({0, 1, 0});
            const float scale = std::max(Vec2{sx.x, sx.y}.length(), Vec2{sy.x, sy.y}.length());
            b2CircleShape circle;
            circle.m_p = place(s.center);
            circle.m_radius = s.radius * scale;
            if (circle.m_radius < b2_linearSlop) {
                skipped = true;
                continue;
            }
            fd.shape = &circle;
            // CreateFixture clones the shape, so the local one may go out of scope.
            c.fixtures_.push_back(body->CreateFixture(&fd));
        } else {
            std::vector<b2Vec2> pts;
            for (Vec2 p : s.points) pts.push_back(place(p));
            if (!usablePolygon(pts)) {
                skipped = true;
                continue;
            }
            b2PolygonShape poly;
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
            c.fixtures_.push_back(body->CreateFixture(&fd));
        }
    }
    if (skipped)
        log::warn(c.object().path(),
                  ": a collider shape is too small for the physics world and is left out");
}

// Box2D reports the end of touching contacts from in here, which fills pending_; the body itself
// stays.
void Physics2D::destroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
}

// ---- the step --------------------------------------------------------------------

void Physics2D::syncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        const pose2d::Pose p = pose2d::of(rb->object());
        // The synced pose is the last one both sides agreed on, so any difference means the
        // transform was moved from outside the physics. The body then jumps there and keeps its
        // velocity.
        if (p.position == rb->syncedPosition_ && p.angle == rb->syncedAngle_) continue;
        rb->body_->SetTransform({p.position.x, p.position.y}, p.angle);
        // A sleeping body would otherwise stay at rest in its new place, even in mid-air.
        if (rb->bodyType_ != BodyType::Static) rb->body_->SetAwake(true);
        rb->syncedPosition_ = p.position;
        rb->syncedAngle_ = p.angle;
    }
    // By index: nothing here adds or removes colliders, and a copy would be
    // made every frame.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->ownBody_) {
            const pose2d::Pose p = pose2d::of(c->object());
            const b2Vec2 at = c->ownBody_->GetPosition();
            // SetTransform also updates the broad phase, so it is skipped for a body that has not
            // moved.
            if (at.x != p.position.x || at.y != p.position.y || c->ownBody_->GetAngle() != p.angle)
                c->ownBody_->SetTransform({p.position.x, p.position.y}, p.angle);
        }
        const Object& bodyObject = c->attached_ ? c->attached_->object() : c->object();
        const Mat4 rel = pose2d::matrix(pose2d::of(bodyObject)).inverseAffine() *
                         c->object().transform().localToWorld();
        // A collider that moves along with its body keeps the same relative matrix and is not
        // rebuilt. The tolerance absorbs the rounding that comes from recomputing the matrix each
        // frame.
        if (c->changedSinceBuilt() ||
            !pose2d::nearlyEqual(rel, c->syncedPose_)) {  // reshaped, scaled or moved
            destroyFixtures(*c);
            buildFixtures(*c);
        }
    }
}

void Physics2D::step(float dt) {
    syncTransforms();
    // Delivers the exits queued by fixtures rebuilt during the sync before the simulation moves
    // on.
    flushContacts();
    // Small steps keep a slow frame from tunnelling through walls.
    const float maxStep = 1.0f / 60.0f;
    // A dt of 0.05 gives 3 steps of 1/60. The 1e-4 keeps rounding from turning a frame of just
    // 1/60 into two steps. The count stops at 8, so a dt of 0.5 runs as 8 steps of 0.0625: the
    // full time is still simulated, in longer steps.
    const int n = std::clamp(static_cast<int>(std::ceil(dt / maxStep - 1e-4f)), 1, 8);
    stepping_ = true;
    for (int i = 0; i < n; ++i) world_->Step(dt / n, velocityIterations, positionIterations);
    stepping_ = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (rb->bodyType_ == BodyType::Static || !b->IsEnabled()) continue;
        const b2Vec2 p = b->GetPosition();
        const pose2d::Pose now = pose2d::of(rb->object());
        // Bodies at rest are left alone, so their transforms are not written for nothing.
        if (p.x == now.position.x && p.y == now.position.y && b->GetAngle() == now.angle) continue;
        Transform& t = rb->object().transform();
        // Physics owns only x, y and the angle about z; depth and the other two rotations keep
        // their values.
        t.setPosition({p.x, p.y, t.position().z});
        if (b->GetAngle() != now.angle) {
            const Vec3 r = t.rotation();
            t.setRotation({r.x, r.y, b->GetAngle() * kRadToDeg});
        }
        // Remember what the transform now reads, so this is not taken for a move.
        const pose2d::Pose written = pose2d::of(rb->object());
        rb->syncedPosition_ = written.position;
        rb->syncedAngle_ = written.angle;
    }
    // Comes after all transforms are written, and the flush after the loop over bodies_, so
    // handlers see final positions and may add or remove bodies.
    updateTriggers();
    flushContacts();
}

// With a delta of 0 nothing runs at all: moved transforms are not synced and no trigger changes
// are found.
void Physics2D::frame(Phase phase) {
    if (phase != Phase::Physics) return;
    World* w = World::current();
    const float dt = w ? w->time().delta : 0;
    if (dt > 0) step(dt);
}

// ---- triggers and contacts ---------------------------------------------------------

void Physics2D::updateTriggers() {
    // Collects the full set of overlaps anew and compares it with the last one. Box2D's own
    // contacts need a dynamic body on one side, so they would miss a kinematic trigger meeting a
    // static collider; this pass finds it.
    std::map<std::pair<const Collider2D*, const Collider2D*>, TriggerPair> now;
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2Body* body = f->GetBody();
            // Fixtures of a disabled body are not in the broad phase and have no bounds to query
            // with. Their pairs drop out of the new set, which queues exits below.
            if (!body->IsEnabled()) continue;
            auto cb = query([&](b2Fixture* g) {
                Collider2D* d = colliderOf(g);
                if (d == c || g->GetBody() == body) return true;
                if (!c->attached_ && !d->attached_) return true;  // two fixed things never meet
                // The query only compares bounding boxes; this tests the real shapes.
                if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(),
                                  g->GetBody()->GetTransform())) {
                    auto key = std::minmax<const Collider2D*>(c, d);
                    now.try_emplace(key, TriggerPair{const_cast<Collider2D*>(key.first),
                                                     const_cast<Collider2D*>(key.second)});
                }
                return true;
            });
            world_->QueryAABB(&cb, f->GetAABB(0));
        }
    }
    // Exits are queued before enters. If the last set held A-B and the new one holds B-C, B hears
    // that it left A and then that it met C.
    for (auto& [key, pair] : triggerPairs_)
        if (!now.contains(key)) pending_.push_back({pair.a, pair.b, false, true, {}, {}});
    for (auto& [key, pair] : now)
        if (!triggerPairs_.contains(key)) pending_.push_back({pair.a, pair.b, true, true, {}, {}});
    // Replaced before anything is delivered, so a handler that removes a collider has its pairs
    // dropped from the current set.
    triggerPairs_ = std::move(now);
}

// The exit must be queued here: once the pair is erased, updateTriggers has nothing to compare and
// the partner would never be told. Erasing also keeps the removed collider's address out of the
// map's keys.
void Physics2D::dropTriggerPairs(Collider2D& c) {
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->first.first == &c || it->first.second == &c) {
            pending_.push_back({it->second.a, it->second.b, false, true, {}, {}});
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void Physics2D::flushContacts() {
    if (stepping_) return;
    while (!pending_.empty()) {
        // Taken off the queue before delivery, because a handler may disable a collider and so
        // call this function again. The inner call then delivers the remaining events, and events
        // queued by handlers go out in the same loop.
        ContactEvent e = std::move(pending_.front());
        pending_.pop_front();
        deliver(e);
    }
}

void Physics2D::deliver(const ContactEvent& e) {
    auto send = [&](Collider2D* self, Collider2D* other, Vec2 relVel) {
        if (!self || !other) return;
        // A handler on the body's object is told too, but self stays the collider that was
        // touched.
        std::vector<Object*> targets{&self->object()};
        if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->object() != targets[0])
            targets.push_back(&rb->object());
        // Gathered before the first call, since a handler may add or remove components. The refs
        // are checked again before each call, so a component destroyed or disabled by an earlier
        // handler is skipped, and the rest stop once the other collider is gone.
        std::vector<Ref<Component>> handlers;
        for (Object* o : targets)
            for (size_t i = 0; i < o->componentCount(); ++i)
                if (Component* comp = o->component(i);
                    comp && dynamic_cast<ContactHandler2D*>(comp))
                    handlers.emplace_back(comp);
        Ref<Collider2D> otherRef(other);
        for (auto& r : handlers) {
            Component* comp = r.get();
            if (!comp || !comp->isActiveAndEnabled() || !otherRef) continue;
            auto* h = dynamic_cast<ContactHandler2D*>(comp);
            if (e.trigger) {
                if (e.begin)
                    h->onTriggerEnter2D(*other);
                else
                    h->onTriggerExit2D(*other);
            } else {
                Collision2D col{self, other, relVel, e.points};
                if (e.begin)
                    h->onCollisionEnter2D(col);
                else
                    h->onCollisionExit2D(col);
            }
        }
    };
    // Both colliders are read anew for the second call, so one destroyed by the first side's
    // handlers comes back as null and send() returns.
    send(e.a.get(), e.b.get(), e.relativeVelocity);
    send(e.b.get(), e.a.get(), -e.relativeVelocity);
}

// ---- queries -------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, unsigned layerMask) const {
    std::vector<Collider2D*> out;
    const b2Vec2 p{point.x, point.y};
    b2AABB box;
    // The tiny box only picks candidates; TestPoint decides with the exact point. A concave
    // polygon may report several triangles, hence the search for duplicates.
    box.lowerBound = p - b2Vec2{1e-4f, 1e-4f};
    box.upperBound = p + b2Vec2{1e-4f, 1e-4f};
    auto cb = query([&](b2Fixture* f) {
        Collider2D* c = colliderOf(f);
        if (f->TestPoint(p) && layerSeen(*c, layerMask) &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
        return true;
    });
    world_->QueryAABB(&cb, box);
    return out;
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                unsigned layerMask) const {
    std::vector<RaycastHit2D> out;
    const float len = direction.length();
    // Written as a negated comparison so that NaN is refused too; infinity passes and is handled
    // below.
    if (len <= 0 || !(distance >= 0)) return out;
    const Vec2 dir = direction / len;
    // Box2D does not report a shape the ray starts inside, so these are found by a point test.
    // They come first, at distance 0 with a normal facing back along the ray, and the duplicate
    // check at the end drops later hits on the same colliders.
    for (Collider2D* c : overlapPointAll(origin, layerMask)) out.push_back({c, origin, -dir, 0, 0});
    // Box2D wants a finite segment: stop at the edge of everything in the world.
    float reach = distance;
    if (!std::isfinite(reach)) {
        // Two opposite corners of each box are enough: the other two are at most about 1.41 times
        // as far as the farther one, and the factor 2 covers that. A farthest corner at distance 5
        // gives a reach of 11.
        reach = 1;
        for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const b2AABB& a = f->GetAABB(0);
                for (b2Vec2 corner : {a.lowerBound, a.upperBound})
                    reach = std::max(
                        reach, Vec2{corner.x - origin.x, corner.y - origin.y}.length() * 2 + 1);
            }
    }
    struct Cast : b2RayCastCallback {
        std::vector<RaycastHit2D>* hits;
        unsigned mask;
        float reach;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            Collider2D* c = colliderOf(f);
            // The fraction runs along the whole segment, so 0.25 with a reach of 8 means distance
            // 2. Colliders on unseen layers are not recorded and do not stop the ray.
            if (layerSeen(*c, mask))
                hits->push_back({c, {p.x, p.y}, {n.x, n.y}, fraction * reach, fraction});
            return 1;  // keep going: we want every hit
        }
    } cast;
    std::vector<RaycastHit2D> along;
    cast.hits = &along;
    cast.mask = layerMask;
    cast.reach = reach;
    const b2Vec2 a{origin.x, origin.y}, b{origin.x + dir.x * reach, origin.y + dir.y * reach};
    // Box2D needs a segment with some length; at distance 0 only the colliders over the origin are
    // returned.
    if (reach > 0) world_->RayCast(&cast, a, b);
    // Box2D reports hits in no particular order, and keeping the first per collider below gives
    // the nearest only once they are sorted.
    std::stable_sort(along.begin(), along.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance < y.distance;
    });
    for (auto& h : along) {
        // One hit per collider (polygons may be several fixtures), the nearest.
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit2D& o) { return o.collider == h.collider; }))
            continue;
        out.push_back(h);
    }
    return out;
}

}  // namespace eng
