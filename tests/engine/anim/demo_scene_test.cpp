/*
 * Runs the shipped demo scene from the real content folder for just over a second and checks that
 * its parts work together: swing, sparks, tween, music and the click fired by a clip event, with
 * no warning or error logged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/json.h"
#include "engine/engine.h"
#include "engine/particles/particle_emitter.h"
#include "engine/tween/tween_player.h"
#include "testkit/testkit.h"

namespace {

// The shipped demo: an animated object that clicks, sparks, a tween sequence, music.
TEST(AnimDemoScene, EverythingMovesAndSounds) {
    eng::registerEngineTypes();
    testkit::LogCapture log;
    eng::World world;  // the real content folder
    ASSERT_TRUE(world.loadScene("AnimDemo"));
    eng::Object* swinger = world.find("Swinger");
    eng::Object* sparks = world.find("Sparks");
    eng::Object* box = world.find("Box");
    eng::Object* music = world.find("Music");
    ASSERT_TRUE(swinger && sparks && box && music);
    const eng::Vec3 boxStart = box->transform().localPosition();
    // Half a second: long enough for motion to show, but too early for the click at 1 s.
    for (int i = 0; i < 30; ++i) world.runFrame(1.0f / 60);
    EXPECT_GT(std::abs(swinger->transform().localRotation().z + 20), 1);  // swung away from -20
    EXPECT_EQ(sparks->get<eng::ParticleEmitter>()->particles().size(), 40u);
    EXPECT_NE(box->transform().localPosition(), boxStart);
    auto* song = music->get<eng::AudioSource>();
    EXPECT_TRUE(song->isPlaying());
    EXPECT_NEAR(song->clipLength(), 8.0f, 0.01f);
    auto* click = swinger->get<eng::AudioSource>();
    EXPECT_FALSE(click->isPlaying());
    // That makes 61 frames, one more than a second, so rounding in the summed steps of 1/60 can't
    // leave the event unreached.
    for (int i = 0; i < 31; ++i) world.runFrame(1.0f / 60);
    EXPECT_TRUE(click->isPlaying());  // the clip's event at 1 s
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0u);
}

}  // namespace
