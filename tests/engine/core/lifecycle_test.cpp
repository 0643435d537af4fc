/*
 * Pins down when component hooks run as objects are created, switched on and off, reparented and
 * destroyed. Probes write lines such as a.update to a shared log, and a test compares the joined
 * log with the exact sequence it expects. Hierarchy lookups, handles and messages are checked on
 * the same small worlds. Time moves only through fx.frames, so what happens at once can be told
 * from what waits for a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/world.h"
#include "probe.h"
#include "testkit/testkit.h"

namespace {

struct Lifecycle : ::testing::Test {
    testkit::WorldFixture fx;
    HookLog log;
    eng::World& w = *fx.world;
    Lifecycle() { Probe::log = &log; }
    // Members are destroyed in reverse order, so log goes before fx. The pointer is cleared first,
    // because probes still in the world when fx is torn down must not write to a log that is gone.
    ~Lifecycle() override { Probe::log = nullptr; }

    // Labels the probe before it is attached, because attaching to an active object runs awake and
    // enable at once; with add<Probe>() those two are logged under the default label.
    Probe* probe(eng::Object& o, const std::string& label) {
        auto p = std::make_unique<Probe>();
        p->label = label;
        return static_cast<Probe*>(o.addComponent(std::move(p)));
    }
};

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
    eng::Object& o = w.createObject("A");
    Probe* p = o.add<Probe>();  // awake and enable at once: the object is active
    p->label = "a";
    fx.frames(2);
    o.setActive(false);
    o.setActive(true);
    fx.frames(1);
    // Takes effect at the end of the next frame, so one more a.update comes before disable and
    // destroy. Note that switching the object off and on above doesn't repeat start.
    w.destroy(o);
    EXPECT_TRUE(o.get<Probe>() != nullptr);  // deferred: still there until the frame ends
    fx.frames(1);
    EXPECT_EQ(log.joined(),
              "probe.awake probe.enable a.start a.update a.update a.disable a.enable a.update "
              "a.update a.disable "
              "a.destroy");
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    eng::Object& parent = w.createObject("P");
    eng::Object& child = w.createObject("C", &parent);
    // With the parent off the child counts as inactive too, so no hook of its probe runs, not even
    // awake.
    parent.setActive(false);
    probe(child, "c");
    fx.frames(1);
    EXPECT_EQ(log.joined(), "");
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    fx.frames(1);
    EXPECT_EQ(log.joined(), "c.awake c.enable c.start c.update");
}

TEST_F(Lifecycle, DisabledComponentWakesButDoesNotEnable) {
    eng::Object& o = w.createObject("O");
    auto owned = std::make_unique<Probe>();
    owned->label = "p";
    // Awake depends on the object being active, while enable and start wait for the component's
    // own switch.
    owned->setEnabled(false);
    Probe* p = static_cast<Probe*>(o.addComponent(std::move(owned)));
    fx.frames(1);
    EXPECT_EQ(log.joined(), "p.awake");
    p->setEnabled(true);
    fx.frames(1);
    EXPECT_EQ(log.joined(), "p.awake p.enable p.start p.update");
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    eng::Object& o = w.createObject("Spawner");
    Probe* spawner = probe(o, "s");
    bool spawned = false;
    spawner->onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        eng::Object& n = w.createObject("New");
        probe(n, "n");
    };
    // The new object wakes and enables inside s.update, but its start and first update come in the
    // second frame, where starts run ahead of updates.
    fx.frames(2);
    EXPECT_EQ(log.joined(),
              "s.awake s.enable s.start s.update n.awake n.enable n.start s.update n.update");
}

TEST_F(Lifecycle, DestroyDuringUpdateOfAnotherComponentIsSafe) {
    eng::Object& a = w.createObject("A");
    eng::Object& b = w.createObject("B");
    Probe* pa = probe(a, "a");
    probe(b, "b");
    eng::Ref<eng::Object> bref(&b);
    pa->onUpdate = [&](Probe&) {
        if (bref) w.destroyNow(*bref);
    };
    // b has already started when a's update removes it, so b.update never appears. In the second
    // frame bref reads null, which keeps the callback from destroying it again.
    fx.frames(2);
    EXPECT_FALSE(bref);
    EXPECT_EQ(
        log.joined(),
        "a.awake a.enable b.awake b.enable a.start b.start a.update b.disable b.destroy a.update");
}

TEST_F(Lifecycle, HandlesReadNullOnceDestroyed) {
    eng::Object& o = w.createObject("O");
    eng::Object& child = w.createObject("Child", &o);
    Probe* p = probe(child, "p");
    eng::Ref<eng::Object> ro(&o), rc(&child);
    eng::Ref<Probe> rp(p);
    eng::Ref<eng::Component> rbase(rp);
    w.destroy(o);
    EXPECT_TRUE(ro && rc && rp);
    fx.frames(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rbase);
    EXPECT_EQ(rp.get(), nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    eng::Object& o = w.createObject("O");
    Probe* p = probe(o, "p");
    eng::Ref<Probe> rp(p);
    fx.frames(1);
    w.destroy(*p);
    fx.frames(1);
    EXPECT_FALSE(rp);
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_EQ(log.joined(), "p.awake p.enable p.start p.update p.update p.disable p.destroy");
}

TEST_F(Lifecycle, LookupsFollowHierarchyOrder) {
    eng::Object& root = w.createObject("Root");
    eng::Object& a = w.createObject("A", &root);
    eng::Object& a1 = w.createObject("A1", &a);
    eng::Object& b = w.createObject("B", &root);
    probe(a1, "a1");
    probe(b, "b");
    a.setActive(false);
    // The search goes depth first, so A1 under A comes before B, but it is passed over while A is
    // off unless true is given.
    EXPECT_EQ(root.getInChildren<Probe>()->label, "b");
    EXPECT_EQ(root.getInChildren<Probe>(true)->label, "a1");
    auto all = root.getAllInChildren<Probe>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "a1");
    EXPECT_EQ(b.getInParent<Probe>()->label, "b");
    EXPECT_EQ(a1.getInParent<Probe>()->label, "a1");
    EXPECT_EQ(root.findChild("B"), &b);
    EXPECT_EQ(root.find("A/A1"), &a1);
    EXPECT_EQ(root.findChild("A1"), nullptr);  // direct children only
    b.setTag("Player");
    EXPECT_EQ(w.findWithTag("Player"), &b);
    b.setActive(false);
    EXPECT_EQ(w.findWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, MessagesReachReceiversOrLogWhenRequired) {
    testkit::LogCapture logs;
    eng::Object& o = w.createObject("O");
    probe(o, "p");
    EXPECT_TRUE(o.sendMessage("Poke", 7));
    // The false makes a receiver optional; by default a message that nobody takes logs an error.
    EXPECT_FALSE(o.sendMessage("Nobody", {}, false));
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0u);
    EXPECT_FALSE(o.sendMessage("Nobody"));
    EXPECT_TRUE(logs.contains("Message 'Nobody' has no receiver on O"));
    eng::Object& parent = w.createObject("Parent");
    o.setParent(&parent);
    EXPECT_TRUE(parent.broadcastMessage("Poke", 3));
    EXPECT_EQ(log.lines.back(), "p.poke3");
}

TEST_F(Lifecycle, ReparentingKeepsWorldPositionAndFollowsActivity) {
    eng::Object& a = w.createObject("A");
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalScale({2, 2, 1});
    eng::Object& b = w.createObject("B");
    b.transform().setLocalPosition({12, 4, 0});
    b.setParent(&a);
    // The world position stays at (12, 4), so the local one becomes (12 - 10) / 2 = 1 and (4 - 0)
    // / 2 = 2.
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(b.transform().position().x, 12, 1e-5);
    Probe* p = probe(b, "b");
    a.setActive(false);
    EXPECT_FALSE(p->isActiveAndEnabled());
    b.setParent(nullptr);
    EXPECT_TRUE(p->isActiveAndEnabled());
    EXPECT_EQ(log.joined(), "b.awake b.enable b.disable b.enable");
    a.setParent(&b);
    b.setParent(&a);  // a cycle is refused
    EXPECT_EQ(a.parent(), &b);
}

}  // namespace
