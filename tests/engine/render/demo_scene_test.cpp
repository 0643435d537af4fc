// The shipped render demo, drawn headless: chosen pixels of its frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/app/application.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"
#include "testkit/testkit.h"

namespace {

TEST(RenderDemo, DrawsItsSpritesEffectsAndTexts) {
    rendertest::ShippedScene demo("RenderDemo", 3);
    ASSERT_TRUE(demo.loaded);
    EXPECT_EQ(demo.log.count(eng::LogLevel::Error), 0u);
    EXPECT_EQ(demo.log.count(eng::LogLevel::Warning), 0u)
        << "the shipped demo draws with known shaders";
    SDL_Surface* shot = demo.capture();
    ASSERT_NE(shot, nullptr);
    auto at = [&](int x, int y) { return eng::render::readSurfacePixel(shot, x, y); };

    // The hard-edged fill shows 60 % of its bar: filled at the left, not past it.
    EXPECT_GT(at(100, 278).r, 0.8f);
    EXPECT_LT(at(240, 278).r, 0.5f);
    // The gray star is gray; the plain one is yellow.
    const eng::Color gray = at(250, 160), gold = at(100, 160);
    EXPECT_NEAR(gray.r, gray.b, 0.02f);
    EXPECT_GT(gold.r - gold.b, 0.4f);
    // Rich text: the light red label of the Chinese line is drawn.
    int labelPixels = 0;
    for (int y = 660; y < 700; ++y)
        for (int x = 40; x < 150; ++x) {
            const eng::Color c = at(x, y);
            if (c.r > 0.85f && c.g > 0.35f && c.g < 0.65f && c.b < 0.65f) ++labelPixels;
        }
    EXPECT_GT(labelPixels, 30);
    EXPECT_GT(demo.rs->stats().sprites, 20);
    SDL_FreeSurface(shot);
}

}  // namespace

namespace {

TEST(RenderDemo, HeadlessRunWritesTheLastFrame) {
    eng::registerEngineTypes();
    eng::screen::setSize({640, 1136});
    testkit::TempDir shots;
    eng::AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.scene = "RenderDemo";
    options.screenshotDir = shots.path() / "out";
    {
        eng::Application app(options);
        EXPECT_EQ(app.run(), 0);
    }
    SDL_Surface* png = IMG_Load((shots.path() / "out/last_frame.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 1136);
    EXPECT_GT(eng::render::readSurfacePixel(png, 100, 278).r, 0.8f);  // the filled bar
    SDL_FreeSurface(png);
}

}  // namespace
