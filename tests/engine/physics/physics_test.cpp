/*
 * Checks the 2D physics system through what a game object sees of it: its moved transform, the
 * contact callbacks it receives and the results of point and ray queries. PhysicsWorld builds the
 * world, and its helpers add objects, colliders and bodies. Each object made by its object()
 * helper carries a ContactLog that appends to one shared list of lines, which the tests search or
 * count. Frames must run before movement and contacts can be expected, and 60 of them make one
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/input/types.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_handler2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "testkit/testkit.h"

namespace {

using eng::BodyType;
using eng::Vec2;

// Writes one line per callback as "self:event:other". A contact between two logging objects
// therefore gives two lines, one from each side.
struct ContactLog : eng::Component, eng::ContactHandler2D {
    std::vector<std::string>* lines = nullptr;
    void note(const std::string& what, eng::Collider2D& other) {
        if (lines) lines->push_back(object().name() + ":" + what + ":" + other.object().name());
    }
    void onTriggerEnter2D(eng::Collider2D& o) override { note("triggerEnter", o); }
    void onTriggerExit2D(eng::Collider2D& o) override { note("triggerExit", o); }
    void onCollisionEnter2D(const eng::Collision2D& c) override {
        note("collisionEnter", *c.other);
    }
    void onCollisionExit2D(const eng::Collision2D& c) override { note("collisionExit", *c.other); }
};

// The logs hold the address of the lines member, so a PhysicsWorld has to stay where it was built
// and must not be copied or moved while its objects live.
struct PhysicsWorld {
    testkit::WorldFixture fx;
    eng::Physics2D* physics = nullptr;
    std::vector<std::string> lines;

    PhysicsWorld() {
        physics = &fx.world->addSystem<eng::Physics2D>();
        fx.world->createScene("Test");
    }
    // Children created straight through the world do not pass here and so have no ContactLog.
    eng::Object& object(const std::string& name, Vec2 at) {
        eng::Object& o = fx.world->createObject(name);
        o.transform().setPosition({at.x, at.y, 0});
        o.add<ContactLog>()->lines = &lines;
        return o;
    }
    eng::BoxCollider2D* box(eng::Object& o, Vec2 size, bool trigger = false) {
        auto* c = o.add<eng::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        // Size and trigger flag are assigned after the collider was added, so refresh() applies
        // them at once instead of leaving them to the next step.
        c->refresh();
        return c;
    }
    eng::Rigidbody2D* body(eng::Object& o, BodyType type, Vec2 velocity = {}) {
        auto* rb = o.add<eng::Rigidbody2D>();
        rb->setBodyType(type);
        rb->setVelocity(velocity);
        return rb;
    }
    bool has(const std::string& l) const {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    std::vector<std::string> hitsAt(Vec2 p) const {
        std::vector<std::string> out;
        for (auto* c : physics->overlapPointAll(p)) out.push_back(c->object().name());
        return out;
    }
};

TEST(Physics2D, DynamicBoxMovedByVelocityStopsAtAStaticWall) {
    PhysicsWorld w;
    eng::Object& crate = w.object("Crate", {0, 0});
    w.box(crate, {1, 1});
    auto* rb = w.body(crate, BodyType::Dynamic, {5, 0});
    // Without rotation the crate meets the wall with a flat face, which makes its resting place
    // exact: the wall's left face is at 3 - 0.5 = 2.5, so the crate's centre rests at 2.5 - 0.5 =
    // 2.
    rb->setFixedRotation(true);
    eng::Object& wall = w.object("Wall", {3, 0});
    w.box(wall, {1, 1});

    // Ten frames at speed 5 cover about 0.83 units, well before contact at 2.
    w.fx.frames(10);
    EXPECT_GT(crate.transform().position().x, 0.5f);  // moving, and the transform follows
    w.fx.frames(110);
    const eng::Vec3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);  // faces meet at 2.5
    EXPECT_LE(p.x, 2.0f + 0.01f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);  // no gravity unless a scene asks
    EXPECT_TRUE(w.has("Crate:collisionEnter:Wall"));
    EXPECT_TRUE(w.has("Wall:collisionEnter:Crate"));

    // Moving away from the wall ends the contact, which must be reported as an exit.
    rb->setVelocity({-5, 0});
    w.fx.frames(20);
    EXPECT_TRUE(w.has("Crate:collisionExit:Wall"));
}

TEST(Physics2D, TriggersReportEnterAndExitOnce) {
    PhysicsWorld w;
    eng::Object& ball = w.object("Ball", {-3, 0});
    w.box(ball, {0.5f, 0.5f});
    // The ball touches the zone from x = -0.75 to 0.75, half of each width added together. At
    // speed 6 that lasts about a quarter of a second, many frames, yet each event may be logged
    // just once per side.
    w.body(ball, BodyType::Kinematic, {6, 0});
    eng::Object& zone = w.object("Zone", {0, 0});
    w.box(zone, {1, 1}, true);

    w.fx.frames(120);  // -3 → 9: through the zone and out
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(), "Zone:triggerEnter:Ball"), 1);
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(), "Ball:triggerEnter:Zone"), 1);
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(), "Zone:triggerExit:Ball"), 1);
    EXPECT_FALSE(w.has("Zone:collisionEnter:Ball"));  // a trigger never pushes
    EXPECT_GT(ball.transform().position().x, 8.0f);
}

// The two boxes overlap and one is a trigger, but neither object has a rigid body, so no event is
// due.
TEST(Physics2D, TwoFixedThingsNeverTrigger) {
    PhysicsWorld w;
    w.box(w.object("A", {0, 0}), {1, 1}, true);
    w.box(w.object("B", {0.2f, 0}), {1, 1});
    w.fx.frames(3);
    EXPECT_TRUE(w.lines.empty());
}

TEST(Physics2D, DestroyedAndDeactivatedCollidersLeaveTheWorld) {
    PhysicsWorld w;
    eng::Object& mover = w.object("Mover", {0, 0});
    w.box(mover, {1, 1});
    // A kinematic body that never moves is enough for the overlap with the zone to be reported.
    w.body(mover, BodyType::Kinematic);
    eng::Object& zone = w.object("Zone", {0, 0});
    w.box(zone, {2, 2}, true);
    w.fx.frames();
    ASSERT_TRUE(w.has("Zone:triggerEnter:Mover"));
    EXPECT_EQ(w.hitsAt({0, 0}).size(), 2u);

    zone.setActive(false);
    // The point 0.8 is inside the zone, which reaches to 1, but outside the mover, which ends at
    // 0.5, so it tests the zone alone. No frame runs in between: deactivation takes effect on
    // queries and sends the exit at once.
    EXPECT_EQ(w.hitsAt({0.8f, 0}).size(), 0u);
    EXPECT_TRUE(w.has("Mover:triggerExit:Zone"));
    zone.setActive(true);
    w.fx.frames();
    EXPECT_EQ(w.hitsAt({0.8f, 0}), std::vector<std::string>{"Zone"});

    // Deactivating the zone has already produced exits, so the list is emptied to make sure that
    // the exit found below comes from destroying the mover.
    w.lines.clear();
    w.fx.world->destroy(mover);
    w.fx.frames();  // removed at the end of the frame
    EXPECT_EQ(w.hitsAt({0, 0}), std::vector<std::string>{"Zone"});
    EXPECT_TRUE(w.has("Zone:triggerExit:Mover"));
    EXPECT_EQ(w.physics->colliderCount(), 1u);
    w.fx.frames(2);  // nothing refers to the dead collider
    EXPECT_EQ(w.hitsAt({0, 0}), std::vector<std::string>{"Zone"});
}

TEST(Physics2D, CollidersFollowTheirTransforms) {
    PhysicsWorld w;
    eng::Object& parent = w.object("Parent", {0, 0});
    eng::Object& lamp = w.fx.world->createObject("Lamp", &parent);
    auto* c = w.box(lamp, {1, 1});
    w.fx.frames();
    EXPECT_EQ(w.hitsAt({0, 0}).size(), 1u);

    // Only the parent moves; the child's collider has to follow through the hierarchy.
    parent.transform().setPosition({5, 0, 0});
    w.fx.frames();
    EXPECT_TRUE(w.hitsAt({0, 0}).empty());
    EXPECT_EQ(w.hitsAt({5, 0}).size(), 1u);

    // Scaled by 3 the box spans 3.5 to 6.5 in x, so 6.3 is now inside.
    lamp.transform().setLocalScale({3, 1, 1});
    w.fx.frames();
    EXPECT_EQ(w.hitsAt({6.3f, 0}).size(), 1u);
    // A quarter turn swaps the long side to y: the box is now 0.5 wide to each side in x and
    // reaches 1.5 up and down, so (6.3, 0) is free and (5, 1.3) is covered.
    parent.transform().setLocalRotation({0, 0, 90});
    w.fx.frames();
    EXPECT_TRUE(w.hitsAt({6.3f, 0}).empty());
    EXPECT_EQ(w.hitsAt({5, 1.3f}).size(), 1u);

    // The offset is in local space, so the parent's quarter turn takes (0, 2) to (-2, 0) and the
    // centre lands at x = 5 - 2 = 3.
    c->offset = {0, 2};  // a changed field is picked up before the step
    w.fx.frames();
    EXPECT_EQ(w.hitsAt({3, 0}).size(), 1u);
}

TEST(Physics2D, ChildCollidersRideTheirParentsBody) {
    PhysicsWorld w;
    eng::Object& cart = w.object("Cart", {0, 0});
    w.body(cart, BodyType::Dynamic, {2, 0});
    eng::Object& wheel = w.fx.world->createObject("Wheel", &cart);
    wheel.transform().setLocalPosition({0, -1, 0});
    auto* circle = wheel.add<eng::CircleCollider2D>();
    // The wheel has no body of its own, so its collider attaches to the one on its parent.
    EXPECT_EQ(circle->attachedRigidbody(), cart.get<eng::Rigidbody2D>());
    w.fx.frames(60);
    EXPECT_NEAR(wheel.transform().position().x, 2.0f, 0.05f);
    EXPECT_EQ(w.hitsAt({2, -1}).size(), 1u);
    // Without the body the wheel stands on its own again.
    cart.get<eng::Rigidbody2D>()->setEnabled(false);
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    // Disabling the body detaches the collider but leaves it in the world at the place it had
    // reached.
    EXPECT_EQ(w.hitsAt({2, -1}).size(), 1u);
}

TEST(Physics2D, QueriesReturnEveryHit) {
    PhysicsWorld w;
    for (int i = 0; i < 3; ++i) w.box(w.object("Box" + std::to_string(i), {2.0f * i, 0}), {1, 1});
    w.box(w.object("Over", {0, 0}), {3, 3}, true);
    w.fx.frames();
    // Hits come back nearest first. "Over" starts at x = -1.5, a distance of 3.5; the boxes start
    // at -0.5, 1.5 and 3.5, distances 4.5, 6.5 and 8.5. Triggers count as hits too.
    auto hits = w.physics->raycastAll({-5, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->object().name(), "Over");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider->object().name(), "Box0");
    EXPECT_NEAR(hits[1].point.x, -0.5f, 1e-3f);
    EXPECT_EQ(hits[3].collider->object().name(), "Box2");
    // The limit of 4.6 takes in "Over" at 3.5 and Box0 at 4.5, and stops short of Box1.
    EXPECT_EQ(w.physics->raycastAll({-5, 0}, {1, 0}, 4.6f).size(), 2u);
    // From inside: the one around the origin first, at distance 0.
    auto inside = w.physics->raycastAll({2, 0}, {1, 0});
    // "Over" ends at x = 1.5, behind the start, so Box1 around it and Box2 ahead are the two hits.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].collider->object().name(), "Box1");
    EXPECT_EQ(inside[0].distance, 0);
    EXPECT_EQ(w.hitsAt({0, 0}).size(), 2u);
    // A zero direction gives no hits, even though the start lies inside two colliders.
    EXPECT_TRUE(w.physics->raycastAll({0, 0}, {0, 0}).empty());
}

TEST(Physics2D, ConcavePolygonsKeepTheirNotch) {
    PhysicsWorld w;
    eng::Object& l = w.object("L", {0, 0});
    auto* p = l.add<eng::PolygonCollider2D>();
    p->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L
    p->refresh();
    EXPECT_EQ(w.hitsAt({0.5f, 1.5f}).size(), 1u);
    EXPECT_EQ(w.hitsAt({1.5f, 0.5f}).size(), 1u);
    // This point is within the 2 × 2 bounding square but in the corner the L leaves out, so a box
    // around the points would wrongly report it.
    EXPECT_TRUE(w.hitsAt({1.5f, 1.5f}).empty());
    testkit::LogCapture logs;
    p->points = {{0, 0}, {1, 0}};  // not a shape: nothing, and no crash
    p->refresh();
    EXPECT_TRUE(logs.contains("L: the collider has no shape"));
    // The failed refresh must also have dropped the earlier L, whose bottom edge ran through this
    // point.
    EXPECT_TRUE(w.hitsAt({0.5f, 0}).empty());
}

TEST(Physics2D, UnsimulatedBodiesStandStillAndAreNotHit) {
    PhysicsWorld w;
    eng::Object& o = w.object("Block", {0, 0});
    w.box(o, {1, 1});
    auto* rb = w.body(o, BodyType::Dynamic, {3, 0});
    rb->setSimulated(false);
    w.fx.frames(30);
    EXPECT_EQ(o.transform().position().x, 0);
    EXPECT_TRUE(w.hitsAt({0, 0}).empty());
    // The velocity is not set again: the one given before the pause has to survive it. Half a
    // second at speed 3 gives about 1.5 units.
    rb->setSimulated(true);
    w.fx.frames(30);
    EXPECT_GT(o.transform().position().x, 1.0f);
}

TEST(Physics2D, SceneSettingsTurnGravityOn) {
    testkit::WorldFixture fx(R"({"scenes": [{"name": "Fall"}, {"name": "Bad"}]})");
    eng::registerInputTypes();
    auto& physics = fx.world->addSystem<eng::Physics2D>();
    fx.content.write("Scenes/Fall.json", R"({"settings": {"gravity": [0, -10]}, "objects": [
        {"name": "Apple", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]}]})");
    fx.content.write("Scenes/Bad.json", R"({"settings": {"gravity": "down"}, "objects": []})");
    ASSERT_TRUE(fx.world->loadScene("Fall"));
    EXPECT_EQ(physics.gravity(), (Vec2{0, -10}));
    // One second of free fall from rest covers ½ × 10 × 1² = 5 units; the tolerance allows for
    // moving in discrete steps.
    fx.frames(60);
    EXPECT_NEAR(fx.world->find("Apple")->transform().position().y, -5.0f, 0.2f);
    testkit::LogCapture logs;
    ASSERT_TRUE(fx.world->loadScene("Bad"));
    // A malformed setting does not stop the scene from loading. Gravity goes to zero rather than
    // keeping the value of the scene before.
    EXPECT_EQ(physics.gravity(), (Vec2{0, 0}));
    EXPECT_TRUE(logs.contains("settings.gravity must be [x, y]"));
}

}  // namespace
