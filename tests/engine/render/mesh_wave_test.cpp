/*
 * Draws meshes on the headless 200 × 200 screen and reads pixels back to check the mesh renderer,
 * the sine wave shader and the vignette. A test sets up a mesh or sprite, calls draw() to run one
 * frame, then samples the kept picture through at(). A changed material value or sorting order
 * shows up in the next draw(), so the order is set, draw, sample. One unit is 100 pixels and the
 * world origin is pixel (100, 100), with pixel rows counting downwards.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using eng::Color;
using eng::render::Material;
using eng::render::MeshRenderer;
using eng::render::Texture;
using rendertest::near;
namespace shaders = eng::render::shaders;

namespace {

// Left half red, right half blue.
std::shared_ptr<Texture> halves(const char* name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 red = SDL_MapRGBA(s->format, 255, 0, 0, 255),
                 blue = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64};
    SDL_FillRect(s, &left, red);
    SDL_FillRect(s, &right, blue);
    return std::make_shared<Texture>(s, name);
}

struct MeshWave : rendertest::RenderFixture {
    MeshRenderer& mesh(eng::Vec2 size) {
        eng::Object& o = w.world->createObject("mesh");
        auto* m = o.add<MeshRenderer>();
        m->size = size;
        m->texture = halves("halves");
        return *m;
    }
};

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(MeshWave, PlainMeshShowsItsTextureOverItsSize) {
    // One unit round the origin covers pixels 50 to 150, so 45 and 155 lie five pixels outside the
    // mesh, while 70 and 130 fall in the two halves of its texture.
    mesh({1, 1});
    draw();
    EXPECT_TRUE(near(at(70, 100), kRed));
    EXPECT_TRUE(near(at(130, 100), kBlue));
    EXPECT_TRUE(near(at(45, 100), Color::black()));
    EXPECT_TRUE(near(at(155, 100), Color::black()));
}

TEST_F(MeshWave, TheWaveMovesThePictureInsideFixedEdges) {
    // No rounds across the height, so every row moves by the same amount:
    // a quarter period in, the picture is a quarter further right (the right
    // half fills the mesh); three quarters in, as far left.
    auto& m = mesh({1, 1});
    m.material = std::make_shared<Material>(std::string(shaders::kSin));
    m.material->setFloat("_Range", 0.25f);
    m.material->setFloat("_Round", 0);
    struct Case {
        float time;
        Color left, right;
    } cases[] = {{0.25f, kBlue, kBlue}, {0.75f, kRed, kRed}, {0, kRed, kBlue}};
    // The last case goes back from 0.75 to 0, which shows that the picture follows the value set
    // and does not build up from frame to frame.
    for (auto& c : cases) {
        SCOPED_TRACE(c.time);
        m.material->setFloat("_CustomTime", c.time);
        draw();
        EXPECT_TRUE(near(at(55, 100), c.left));
        EXPECT_TRUE(near(at(145, 100), c.right));
        // The edges never move.
        EXPECT_TRUE(near(at(45, 100), Color::black()));
        EXPECT_TRUE(near(at(155, 100), Color::black()));
        EXPECT_TRUE(near(at(100, 45), Color::black()));
    }
}

TEST_F(MeshWave, MaterialTextureWinsAndTheWaveUsesOneClock) {
    auto& m = mesh({2, 2});
    // The mesh's own texture is green, so red and blue at the samples can come only from the
    // material's _MainTex.
    m.texture = Texture::solid(32, 32, {0, 1, 0, 1}, "green");
    m.material = std::make_shared<Material>(std::string(shaders::kSpritesDefault));
    m.material->setTexture("_MainTex", halves("main"));
    draw();
    EXPECT_TRUE(near(at(50, 100), kRed));
    EXPECT_TRUE(near(at(150, 100), kBlue));

    // A driven time replaces the level's time instead of adding to it.
    Material wave{std::string(shaders::kSin)};
    EXPECT_FLOAT_EQ(eng::render::wavePhase(&wave, 5), 5);
    wave.setFloat("_CustomTime", 2);
    EXPECT_FLOAT_EQ(eng::render::wavePhase(&wave, 5), 2);
    EXPECT_FLOAT_EQ(eng::render::wavePhase(nullptr, 5), 5);
}

TEST_F(MeshWave, MeshesSortWithSpritesAndReadFromScenes) {
    auto& m = mesh({2, 2});
    sprite("over", {0, 1, 0, 1}, {0, 0, 0}).sortingOrder = 1;
    draw();
    EXPECT_TRUE(near(at(100, 100), {0, 1, 0, 1}));
    // Pixel 80 is inside the sprite (50 to 150) and in the red half of the mesh, so red there
    // means the mesh now covers the sprite. Pixel 100 would sit on the border between the halves.
    m.sortingOrder = 2;
    draw();
    EXPECT_TRUE(near(at(80, 100), kRed));

    eng::ReadContext ctx("test.json", nullptr);
    std::shared_ptr<Material> mat;
    eng::readValue(eng::Json::parse(R"({"shader": "Custom/SinShader",
        "floats": {"_Range": 0.1}, "textures": {"_MainTex": null}})"),
                   mat, ctx);
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->effect(), eng::render::Effect::Sin);
    // A null texture in the scene data leaves the slot empty; the material is still built.
    EXPECT_EQ(mat->getTexture("_MainTex"), nullptr);
}

TEST_F(MeshWave, AMovingVignetteCentreMakesNoNewTexture) {
    // 200 white pixels fill the whole view, so a dark pixel can only be the vignette's work.
    sprite("full", Color::white(), {0, 0, 0}, 200);
    camera->postEffect = std::make_shared<Material>(std::string(shaders::kVignette));
    camera->postEffect->setVector("_Vignette_Settings", {0.5f, 0.2f, 0, 0});
    camera->postEffect->setVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    draw();
    // 0.8 of the 200 pixel width moves the bright centre to x = 160, which is sampled below; x = 2
    // is then far out in the dark.
    camera->postEffect->setVector("_Vignette_Center", {0.8f, 0.5f, 0, 0});
    draw();
    // Nothing but the centre changed since the first draw, so the second frame has to reuse the
    // vignette texture it already has.
    EXPECT_EQ(rs->stats().uploads, 0);
    EXPECT_TRUE(near(at(160, 100), Color::white()));
    EXPECT_TRUE(near(at(2, 100), Color::black()));
    // A new strength is a new picture.
    camera->postEffect->setVector("_Vignette_Settings", {0.1f, 0.2f, 0, 0});
    draw();
    EXPECT_EQ(rs->stats().uploads, 1);
}

}  // namespace
