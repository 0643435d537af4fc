/*
 * Draws sprites with the engine's named shaders and compares single pixels with values worked out
 * by hand. Most tests cover the 200 pixel wide view with one sprite through fullScreen, set the
 * parameters on the material it returns, call draw and then read pixels with at. Pixel rows count
 * downwards from the top. The last tests turn to the materials themselves: unknown shader names,
 * reading from JSON and copying along with an object.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/render/render_types.h"
#include "render_fixture.h"

using eng::Color;
using eng::render::Material;
using rendertest::near;
namespace shaders = eng::render::shaders;

namespace {

struct Effects : rendertest::RenderFixture {
    // A white-textured sprite over the whole screen with a material.
    Material& fullScreen(Color color, std::string_view shader) {
        // The object is always named "full", and tests that draw several cases destroy it by that
        // name before making the next. The returned reference belongs to the renderer's material
        // and ends with it.
        auto& r = sprite("full", color, {0, 0, 0}, 200);
        r.material = std::make_shared<Material>(std::string(shader));
        return *r.material;
    }
};

// The pixels lie on either side of the cut. A fill of 0.5 cuts at 0.5 × 200 = 100, so 90 is shown
// and 110 is not; 0.25 cuts at 50, between 40 and 60. On the vertical axis the fill grows from the
// bottom, so row 110 is shown and row 90 is not.
TEST_F(Effects, CutUvRevealsTheFillAmountAlongTheKeywordAxis) {
    struct Case {
        const char* shader;
        const char* keyword;
        float fill;
        int x, y;
        bool shown;
    } cases[] = {
        {"Custom/CutUv", "", 0.5f, 90, 100, true},
        {"Custom/CutUv", "", 0.5f, 110, 100, false},
        {"Custom/CutUv", "TESK_MATH_H", 0.25f, 40, 100, true},
        {"Custom/CutUv", "TESK_MATH_H", 0.25f, 60, 100, false},
        {"Custom/CutUv", "TESK_MATH_V", 0.5f, 100, 110, true},  // from the bottom up
        {"Custom/CutUv", "TESK_MATH_V", 0.5f, 100, 90, false},
        {"Custom/CutUv", "", 0, 5, 100, false},
        {"Custom/CutUv_Alpha", "", 1, 198, 100, true},  // a full fill has no faded end
        {"Custom/CutUv_Alpha", "", 0, 2, 100, false},   // an empty one shows nothing
        {"Custom/CutUv_Alpha", "", 0.5f, 60, 100, true},
        {"Custom/CutUv_Alpha", "", 0.5f, 140, 100, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + c.keyword + " " + std::to_string(c.fill));
        Material& m = fullScreen({1, 0, 0, 1}, c.shader);
        if (*c.keyword) m.enableKeyword(c.keyword);
        m.setFloat("_FillAmount", c.fill);
        draw();
        EXPECT_TRUE(near(at(c.x, c.y), c.shown ? Color{1, 0, 0, 1} : Color::black()));
        // A sprite left over from this case would cover the background that the next case expects
        // to be black.
        w.world->destroyNow(*w.world->find("full"));
    }
}

TEST_F(Effects, SoftFillFadesItsEdge) {
    Material& m = fullScreen({1, 1, 1, 1}, shaders::kCutUvAlpha);
    m.setFloat("_FillAmount", 0.5f);
    draw();
    // The band ends at 0.5 × 1.1 = 0.55 of the width, fading from 0.45.
    const float mid = at(100, 100).r;
    // Pixel 100 is at 0.5 of the width, halfway through the fading band, so it must be neither
    // full nor empty. The wide limits leave the exact curve open.
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
}

// The colour is multiplied by the luminance: 0.4 × 0.5 = 0.2 and 0.4 × 2 = 0.8, while 0 gives
// black.
TEST_F(Effects, LuminanceDarkensBelowOneAndBrightensAbove) {
    struct Case {
        float luminance;
        float expected;
    } cases[] = {{1, 0.4f}, {0.5f, 0.2f}, {2, 0.8f}, {0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.luminance);
        fullScreen({0.4f, 0.4f, 0.4f, 1}, shaders::kScreenColour)
            .setFloat("_Luminance", c.luminance);
        draw();
        EXPECT_TRUE(near(at(100, 100), {c.expected, c.expected, c.expected, 1}, 0.02f));
        w.world->destroyNow(*w.world->find("full"));
    }
}

TEST_F(Effects, GrayModeFollowsItsKeyword) {
    Material& m = fullScreen({1, 1, 1, 1}, shaders::kUiDefault);
    // Placed above the white full-screen sprite, so a red or gray pixel at the centre can come
    // only from this one.
    sprite("red", {1, 0, 0, 1}, {0, 0, 0}).sortingOrder = 1;
    auto& red = *w.world->find("red")->get<eng::render::SpriteRenderer>();
    red.sprite =
        eng::render::Sprite::whole(eng::render::Texture::solid(100, 100, {1, 0, 0, 1}, "red"));
    // The red now comes from the texture and the tint is neutral, so the keyword is tested on the
    // texture's own colour.
    red.color = Color::white();
    red.material = std::make_shared<Material>(std::string(shaders::kUiDefault));
    draw();
    EXPECT_TRUE(near(at(100, 100), {1, 0, 0, 1}));
    red.material->enableKeyword(std::string(shaders::kGrayKeyword));
    draw();
    const Color g = at(100, 100);
    // Pure red turns into 77/255, about 0.30, in every channel. The keyword was switched on
    // between two draws and shows in the next one without a new material.
    EXPECT_NEAR(g.r, 77 / 255.0f, 0.02f);
    EXPECT_NEAR(g.g, g.r, 0.01f);
    (void)m;
}

TEST_F(Effects, SinWaveBendsTheSprite) {
    Material& m = fullScreen({0, 1, 0, 1}, shaders::kSin);
    m.setFloat("_Range", 0.25f);
    m.setFloat("_Round", 1);
    draw();
    // A quarter period in, the sprite is lifted by a quarter of its height;
    // three quarters in, lowered by as much.
    EXPECT_TRUE(near(at(50, 195), Color::black()));
    EXPECT_TRUE(near(at(50, 100), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(150, 5), Color::black()));
    EXPECT_TRUE(near(at(150, 100), {0, 1, 0, 1}));
}

TEST_F(Effects, VignetteDarkensTheEdgesOnly) {
    fullScreen({1, 1, 1, 1}, shaders::kSpritesDefault);
    // This material belongs to the camera and works on the finished picture, not on a sprite.
    camera->postEffect = std::make_shared<Material>(std::string(shaders::kVignette));
    camera->postEffect->setColor("_Vignette_Color", Color::black());
    camera->postEffect->setVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    camera->postEffect->setVector("_Vignette_Settings", {0.5f, 0.2f, 0, 0});
    draw();
    EXPECT_TRUE(near(at(100, 100), Color::white()));
    EXPECT_TRUE(near(at(2, 2), Color::black()));
    // Moving the centre moves the clear spot.
    camera->postEffect->setVector("_Vignette_Center", {0.1f, 0.1f, 0, 0});  // y down
    draw();
    // The centre is a fraction of the screen: 0.1 × 200 = 20 pixels from the left and from the
    // top.
    EXPECT_TRUE(near(at(20, 20), Color::white()));
    EXPECT_TRUE(near(at(198, 198), Color::black()));
}

TEST_F(Effects, UnknownShadersDrawAsDefaultWithOneWarning) {
    testkit::LogCapture log;
    Material a("Legacy/NoSuchShader");
    Material b("Legacy/NoSuchShader");
    EXPECT_EQ(a.effect(), eng::render::Effect::Default);
    EXPECT_EQ(b.effect(), eng::render::Effect::Default);
    // Two materials ask for the same unknown name and the warning comes once, so a scene full of
    // such materials does not flood the log.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("Legacy/NoSuchShader"));
    fullScreen({0, 0, 1, 1}, "Legacy/NoSuchShader");
    draw();
    EXPECT_TRUE(near(at(100, 100), {0, 0, 1, 1}));
}

TEST_F(Effects, MaterialsCopyWithTheirRendererAndReadFromScenes) {
    eng::ReadContext ctx("test.json", nullptr);
    std::shared_ptr<Material> m;
    eng::readValue(eng::Json::parse(R"({"shader": "Custom/CutUv", "floats": {"_FillAmount": 0.3},
        "vectors": {"_V": [1, 2, 3, 4]}, "keywords": ["TESK_MATH_V"]})"),
                   m, ctx);
    ASSERT_TRUE(m);
    EXPECT_EQ(ctx.errorCount(), 0);
    EXPECT_EQ(m->effect(), eng::render::Effect::CutUv);
    EXPECT_FLOAT_EQ(m->getFloat("_FillAmount"), 0.3f);
    EXPECT_EQ(m->getVector("_V"), (eng::render::Vec4{1, 2, 3, 4}));
    EXPECT_TRUE(m->isKeywordEnabled("TESK_MATH_V"));

    eng::render::registerRenderTypes();
    auto& r = sprite("orig", Color::white(), {0, 0, 0});
    // The original shares this material with m, so the changed copy below is compared against the
    // values read from the JSON.
    r.material = m;
    eng::Object* copy = w.world->instantiate(r.object());
    auto* rc = copy->get<eng::render::SpriteRenderer>();
    ASSERT_TRUE(rc && rc->material);
    EXPECT_NE(rc->material, r.material);  // its own
    // Comparing pointers shows two objects; writing to one and reading the other shows that they
    // share no parameters either. The copy goes to 1 while the original keeps 0.3.
    rc->material->setFloat("_FillAmount", 1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 0.3f);
}

}  // namespace
