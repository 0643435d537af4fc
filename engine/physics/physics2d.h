// The 2D physics world (Box2D): steps in the physics phase, keeps bodies and
// transforms in step, reports triggers and collisions, answers point and ray
// queries. Gravity is off unless the scene's settings give "gravity": [x, y].
#pragma once

#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

class b2World;
class b2Body;

namespace eng {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
};

class Physics2D : public System {
public:
    Physics2D();
    ~Physics2D() override;

    // The physics of the current world, or null.
    static Physics2D* current();

    void frame(Phase phase) override;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    // Every collider containing the point (layer mask over object layers).
    std::vector<Collider2D*> overlapPointAll(Vec2 point, unsigned layerMask = ~0u) const;
    // Every collider along the ray, nearest first; ones containing the origin
    // come first at distance 0.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         unsigned layerMask = ~0u) const;

    // Moves bodies to where their transforms were put (done before each step).
    void syncTransforms();
    // One step of `dt` seconds with callbacks (the frame does this).
    void step(float dt);

    size_t colliderCount() const { return colliders_.size(); }
    b2World& b2() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void buildFixtures(Collider2D& c);
    void destroyFixtures(Collider2D& c);
    Rigidbody2D* bodyFor(const Collider2D& c) const;
    b2Body* makeBody(const Object& o, int type);

    void updateTriggers();
    void dropTriggerPairs(Collider2D& c);
    void flushContacts();
    void applySceneSettings(Scene& scene);

    struct ContactEvent {
        Ref<Collider2D> a, b;
        bool begin = true, trigger = false;
        Vec2 relativeVelocity;  // b's minus a's
        std::vector<Vec2> points;
    };
    void deliver(const ContactEvent& e);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::deque<ContactEvent> pending_;
    bool stepping_ = false;
    struct TriggerPair {
        Ref<Collider2D> a, b;
    };
    std::map<std::pair<const Collider2D*, const Collider2D*>, TriggerPair> triggerPairs_;
    int sceneLoadedConn_ = 0;
    World* worldOwner_ = nullptr;
};

}  // namespace eng
