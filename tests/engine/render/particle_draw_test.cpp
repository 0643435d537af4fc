// Particles drawn by the renderer, read back from a headless frame.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/particles/particle_emitter.h"
#include "render_fixture.h"

using eng::Color;
using rendertest::near;

namespace {

struct ParticleDraw : rendertest::RenderFixture {
    // An emitter that holds its particles still where they are born.
    eng::ParticleEmitter& emitter(eng::Vec3 pos, Color color, float size) {
        eng::Object& o = w.world->createObject("Sparks");
        o.transform().setLocalPosition(pos);
        auto* e = o.add<eng::ParticleEmitter>();
        // With no play on awake and a rate of 0, emit() is the one source of particles, so a test
        // knows exactly how many there are.
        e->playOnAwake = false;
        e->rate = 0;
        e->startSpeed = 0;
        // Far longer than the few frames a test runs, so no particle dies before it is sampled.
        e->lifetime = 100;
        // Equal start and end values keep size and colour the same at whatever age the particle is
        // drawn.
        e->startSize = e->endSize = size;
        e->startColor = e->endColor = color;
        return *e;
    }
};

TEST_F(ParticleDraw, DrawsEachParticleAtItsPlaceSizeAndColour) {
    auto& e = emitter({0.5f, 0.5f, 0}, {1, 0, 0, 1}, 0.4f);
    e.emit(1);
    draw();
    // 0.4 units = 40 pixels round (150, 50).
    EXPECT_TRUE(near(at(150, 50), {1, 0, 0, 1}));
    // The right edge is at 150 + 20 = 170, so 169 is just inside and 172 just outside.
    EXPECT_TRUE(near(at(169, 50), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(172, 50), Color::black()));
    EXPECT_TRUE(near(at(150, 150), Color::black()));
    EXPECT_EQ(rs->stats().sprites, 1);

    // Half transparent over black, twice on the same spot: 0.5, then 0.75.
    e.startColor = e.endColor = {1, 1, 1, 0.5f};
    // The red particle has to go first, or it would show through the half transparent ones and
    // raise the sprite count to 3.
    e.clear();
    e.emit(2);
    draw();
    // The first particle gives 0.5 over black; the second adds half of what is left, 0.5 + 0.5 ×
    // 0.5 = 0.75.
    EXPECT_TRUE(near(at(150, 50), {0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(rs->stats().sprites, 2);
    EXPECT_EQ(rs->stats().batches, 1);  // one emitter's particles are one batch
}

TEST_F(ParticleDraw, SortsWithSpritesByLayerAndOrder) {
    struct Case {
        const char* what;
        std::string layer;
        int order;
        bool particlesOnTop;
    } cases[] = {
        {"higher order over the sprite", "Default", 5, true},
        {"lower order under the sprite", "Default", -5, false},
        {"later layer over a higher order", "TeskLayer", -100, true},
        {"equal keys: particles over", "Default", 0, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = sprite("box", {0, 0, 1, 1}, {0, 0, 0});
        auto& e = emitter({0, 0, 0}, {0, 1, 0, 1}, 0.5f);
        e.sortingLayer = c.layer;
        e.sortingOrder = c.order;
        e.emit(1);
        draw();
        EXPECT_TRUE(near(at(100, 100), c.particlesOnTop ? Color{0, 1, 0, 1} : Color{0, 0, 1, 1}));
        // Both sit at the origin, so leftovers from one case would cover or underlie the pair of
        // the next.
        w.world->destroyNow(s.object());
        w.world->destroyNow(e.object());
    }
}

TEST_F(ParticleDraw, UsesTheSpriteTextureAndSkipsWhatNoCameraSees) {
    // A 4 × 4 texture: red top half, blue bottom half.
    auto tex = eng::render::Texture::solid(4, 4, {0, 0, 1, 1}, "rows");
    SDL_Rect top{0, 0, 4, 2};
    SDL_FillRect(tex->surface(), &top, SDL_MapRGBA(tex->surface()->format, 255, 0, 0, 255));
    // The emitter names its sprite by text, so the picture has to be a file in the content folder
    // before the frame that draws it.
    ASSERT_TRUE(eng::render::RenderSystem::writePng(tex->surface(), w.content.path() / "rows.png"));
    auto& e = emitter({0, 0, 0}, Color::white(), 1.0f);
    e.sprite = "rows";
    e.emit(1);
    // The view ends one unit from the origin and this particle spans 4.5 to 5.5, so the sprite
    // count below stays at 1.
    auto& far = emitter({5, 0, 0}, Color::white(), 1.0f);  // off screen
    far.emit(1);
    draw();
    // The particle covers rows 50 to 150 with the texture's middle at row 100, so row 70 shows the
    // top half and row 130 the bottom one.
    EXPECT_TRUE(near(at(100, 70), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(100, 130), {0, 0, 1, 1}));
    EXPECT_EQ(rs->stats().sprites, 1);
}

}  // namespace
