/*
 * Steps particle emitters through fixed frames and checks how many particles exist and how they
 * look. The fixture hands out an emitter on an inactive object, so a test can set its fields first
 * and then start it by activating the object. Time moves only through step, in quarter seconds,
 * which are exact in binary floats and keep spawn counts and ages predictable.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/particles/particle_emitter.h"
#include "testkit/testkit.h"

using eng::ParticleEmitter;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    testkit::WorldFixture fx;
    eng::Object& spot = fx.world->createObject("Spot");

    // Adds a new emitter at each call, so a test calls it once. The object stays inactive on
    // return, and the zero rate and spread mean that particles come only from what the test adds,
    // flying straight.
    ParticleEmitter& emitter() {
        spot.setActive(false);  // set the fields before it wakes
        auto* e = spot.add<ParticleEmitter>();
        e->rate = 0;
        e->spread = 0;
        e->lifetime = 1;
        e->duration = 2;
        e->loop = false;
        return *e;
    }
    void step(float s, int n = 1) {
        for (int i = 0; i < n; ++i) fx.world->runFrame(s);
    }
};

TEST_F(ParticleTest, BurstFliesAndFadesOverItsLife) {
    auto& e = emitter();
    e.bursts = {{0, 5}};
    e.startSpeed = 4;
    e.startSize = 1, e.endSize = 0;
    e.startColor = {1, 0, 0, 1}, e.endColor = {1, 0, 0, 0};
    e.sprite = "Sprites/spark";
    spot.transform().setLocalPosition({1, 1, 0});
    spot.setActive(true);  // plays on awake
    EXPECT_TRUE(e.isPlaying());
    step(0.25f);
    ASSERT_EQ(e.particles().size(), 5u);
    step(0.25f);
    // This refers into the emitter's own list, so it is read before the next step can change it.
    const eng::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 1, 1e-5f);              // straight up, no spread
    EXPECT_NEAR(p.position.y, 1 + 4 * 0.25f, 1e-5f);  // spawned at the end of the first step
    EXPECT_FLOAT_EQ(p.size, 0.75f);                   // a quarter of its life
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    // Three more steps bring the particles to age 1, their whole lifetime, and they are removed.
    // The emitter is then at 1.25 s of its 2 s and still plays; four more steps take it to 2.25 s.
    step(0.25f, 3);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_TRUE(e.isPlaying());  // the run lasts 2 s
    step(0.25f, 4);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleTest, RateLoopsAndStop) {
    auto& e = emitter();
    e.rate = 8;
    e.loop = true;
    e.duration = 1;
    e.bursts = {{0.5f, 3}};
    // Longer than the whole test, so no particle dies and the counts show emission alone.
    e.lifetime = 10;
    spot.setActive(true);
    step(0.25f, 8);  // two cycles: 16 from the rate, two bursts of 3
    // 8 a second for 2 s gives 16, and the bursts at 0.5 s and 1.5 s give 2 × 3 = 6.
    EXPECT_EQ(e.particles().size(), 22u);
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    step(0.25f);
    EXPECT_EQ(e.particles().size(), 22u);  // they live on
    e.stop(true);
    EXPECT_FALSE(e.isAlive());
    e.maxParticles = 4;
    e.emit(10);
    // An explicit emit works on a stopped emitter too, but the cap cuts the 10 down to 4.
    EXPECT_EQ(e.particles().size(), 4u);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto& a = emitter();
    a.spread = 90;
    a.speedSpread = 1;
    a.playOnAwake = false;
    eng::Object& other = fx.world->createObject("Other");
    auto* b = other.add<ParticleEmitter>();
    b->spread = 90;
    b->speedSpread = 1;
    spot.setActive(true);
    a.play();
    b->play();
    a.emit(20);
    b->emit(20);
    // No frame has run, so the rates, which differ between the two emitters, play no part in the
    // comparison.
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(a.particles()[i].velocity, b->particles()[i].velocity);
    // Guards the loop above: if the spread had no effect, all velocities would be equal and the
    // match would prove nothing.
    EXPECT_NE(a.particles()[0].velocity, a.particles()[1].velocity);
}

TEST_F(ParticleTest, MessagesDriveIt) {
    auto& e = emitter();
    e.playOnAwake = false;
    spot.setActive(true);
    EXPECT_FALSE(e.isPlaying());
    spot.sendMessage("PlayParticles");
    EXPECT_TRUE(e.isPlaying());
    spot.sendMessage("EmitParticles", 3);
    EXPECT_EQ(e.particles().size(), 3u);
    spot.sendMessage("StopParticles");
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticleTest, DisabledEmittersRest) {
    auto& e = emitter();
    e.rate = 4;
    e.loop = true;
    spot.setActive(true);
    step(0.25f, 2);
    const size_t n = e.particles().size();
    e.setEnabled(false);
    step(0.25f, 4);
    // These four steps last as long as a particle's life of 1 s. An unchanged count therefore
    // shows that ageing rests along with spawning.
    EXPECT_EQ(e.particles().size(), n);
    e.setEnabled(true);
    step(0.25f, 2);
    EXPECT_GT(e.particles().size(), n);
    // Switching off and on again must not enter the emitter a second time in the world's runner.
    EXPECT_EQ(eng::ParticleRunner::of(*fx.world).count(), 1u);
}

}  // namespace
