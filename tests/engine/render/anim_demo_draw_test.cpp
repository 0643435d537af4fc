// The shipped animation demo drawn headless: the swinging sprite, the spark
// burst and the tweened box are all on screen where their objects are.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"
#include "testkit/testkit.h"

namespace {

TEST(AnimDemo, DrawsTheSpriteTheBurstAndTheTweenedBox) {
    rendertest::ShippedScene demo("AnimDemo", 20);
    ASSERT_TRUE(demo.loaded);
    EXPECT_EQ(demo.log.count(eng::LogLevel::Error), 0u);
    SDL_Surface* shot = demo.capture();
    ASSERT_NE(shot, nullptr);
    auto at = [&](eng::Vec3 world) {
        // 100 pixels a unit round the screen's centre.
        return eng::render::readSurfacePixel(shot, static_cast<int>(320 + world.x * 100),
                                             static_cast<int>(568 - world.y * 100));
    };
    const eng::Color background = eng::render::readSurfacePixel(shot, 20, 20);
    EXPECT_NEAR(background.b, 0.18f, 0.02f);

    // The compass face left of the swinging object's centre (the needle's hub) is cream.
    const eng::Color face =
        at(demo.world.find("Swinger")->transform().position() - eng::Vec3{0.22f, 0, 0});
    EXPECT_GT(face.r, 0.8f);
    EXPECT_GT(face.b, 0.6f);
    // The lock's gold body just below the tweened box's centre, which has moved.
    const eng::Vec3 box = demo.world.find("Box")->transform().position();
    EXPECT_GT(box.x, -1.4f);
    const eng::Color gold = at(box - eng::Vec3{0, 0.3f, 0});
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_LT(gold.b, 0.5f);
    // Sparks: warm pixels spread round the emitter, as many as its particles show.
    const auto& sparks = demo.world.find("Sparks")->get<eng::ParticleEmitter>()->particles();
    ASSERT_EQ(sparks.size(), 40u);
    int warm = 0, litAtParticles = 0;
    for (int y = 470; y < 770; ++y)
        for (int x = 170; x < 470; ++x) {
            const eng::Color c = eng::render::readSurfacePixel(shot, x, y);
            if (c.r > 0.6f && c.b < 0.35f) ++warm;
        }
    for (const eng::Particle& p : sparks)
        if (at(p.position).r > 0.5f) ++litAtParticles;
    EXPECT_GT(warm, 200);
    EXPECT_GE(litAtParticles, 36);  // a few may sit under a newer, fainter one
    SDL_FreeSurface(shot);
}

}  // namespace
