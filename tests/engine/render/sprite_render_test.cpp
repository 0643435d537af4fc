/*
 * Draws sprites on the headless 200 × 200 screen and compares single pixels and the renderer's
 * counters with what placement, sorting, tinting, flipping, tiling, turning and batching should
 * give. Each test changes renderers made by the fixture, runs a frame with draw() and samples it
 * with at(); table tests reuse or destroy their sprites between cases so that one case does not
 * show in the next. Other tests cover the camera's conversions, atlas loading from files and the
 * names accepted for screenshots. World y points up and pixel y down, so (0.5, 0.5) is pixel (150,
 * 50).
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "render_fixture.h"

using eng::Color;
using rendertest::near;

namespace {

struct SpriteDraw : rendertest::RenderFixture {};

TEST_F(SpriteDraw, PlacesSpritesAtOneHundredPixelsPerUnit) {
    sprite("red", {1, 0, 0, 1}, {0.5f, 0.5f, 0});  // upper-right quarter
    draw();
    EXPECT_TRUE(near(at(150, 50), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(50, 150), Color::black()));  // background
    // The sprite covers columns 100 to 200 and rows 0 to 100, so this pixel is one column outside
    // it and the next sample is just inside its inner corner.
    EXPECT_TRUE(near(at(99, 50), Color::black()));
    EXPECT_TRUE(near(at(101, 98), {1, 0, 0, 1}));
    EXPECT_EQ(rs->stats().sprites, 1);
}

TEST_F(SpriteDraw, SortsByLayerThenOrderThenDistance) {
    // Each case: two overlapping sprites; the second named should be on top.
    struct Case {
        const char* what;
        std::string layerA;
        int orderA;
        // The camera stands at z = -10, so in the last case A at -1 is 9 units away and B at 2 is
        // 12; with equal layer and order the nearer one covers the other.
        float zA;
        std::string layerB;
        int orderB;
        float zB;
    } cases[] = {
        {"later layer wins over order", "TeskLayer", -5, 0, "Default", 100, 0},
        {"higher order in the same layer", "Default", 3, 0, "Default", 1, 0},
        {"nearer the camera at equal order", "Default", 0, -1, "Default", 0, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A is made before B in each case, so it cannot end up on top merely by being the newer
        // sprite.
        auto& a = sprite("A", {0, 1, 0, 1}, {0, 0, c.zA});  // expected on top
        auto& b = sprite("B", {0, 0, 1, 1}, {0, 0, c.zB});
        a.setSortingLayer(c.layerA), a.sortingOrder = c.orderA;
        b.setSortingLayer(c.layerB), b.sortingOrder = c.orderB;
        draw();
        EXPECT_TRUE(near(at(100, 100), {0, 1, 0, 1}));
        // Both sprites are at the origin and would hide or be hidden by the next case's pair.
        w.world->destroyNow(a.object());
        w.world->destroyNow(b.object());
    }
}

TEST_F(SpriteDraw, TintFlipAndTiledSize) {
    // A texture with a red left half and a blue right half.
    auto tex = eng::render::Texture::solid(100, 100, {0, 0, 1, 1}, "halves");
    SDL_Rect left{0, 0, 50, 100};
    SDL_FillRect(tex->surface(), &left, SDL_MapRGBA(tex->surface()->format, 255, 0, 0, 255));
    auto& r = sprite("s", Color::white(), {0, 0, 0});
    r.sprite = eng::render::Sprite::whole(tex);
    r.flipX = true;
    draw();
    EXPECT_TRUE(near(at(60, 100), {0, 0, 1, 1}));  // blue now on the left
    EXPECT_TRUE(near(at(140, 100), {1, 0, 0, 1}));

    r.flipX = false;
    r.color = {1, 1, 1, 0.5f};
    draw();
    // Red at half alpha over the black background gives 1 × 0.5 = 0.5, and the frame itself stays
    // opaque.
    EXPECT_TRUE(near(at(60, 100), {0.5f, 0, 0, 1}));  // half over black

    r.color = Color::white();
    r.drawMode = eng::render::DrawMode::Tiled;
    // The texture is one unit wide, so the tiles take columns 0 to 100 and 100 to 200 and the red
    // half starts again at 100. Half a unit of height is rows 75 to 125, which leaves row 40
    // black.
    r.size = {2, 0.5f};  // two tiles across the screen, half high
    draw();
    EXPECT_TRUE(near(at(10, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(90, 100), {0, 0, 1, 1}));
    EXPECT_TRUE(near(at(110, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(100, 40), Color::black()));
    // The counter counts tiles, not renderers: one renderer gives 2 here, and both tiles go out in
    // one batch as they share a texture.
    EXPECT_EQ(rs->stats().sprites, 2);
    EXPECT_EQ(rs->stats().batches, 1);
}

TEST_F(SpriteDraw, BatchesRunsOfOneTextureAndCullsWhatNoCameraSees) {
    auto tex = eng::render::Texture::solid(10, 10, Color::white(), "shared");
    auto shared = eng::render::Sprite::whole(tex);
    for (int i = 0; i < 20; ++i)
        sprite("s" + std::to_string(i), Color::white(), {i * 0.05f - 0.5f, 0, 0}).sprite = shared;
    // The view reaches one unit from its centre, so this one adds to the culled count and not to
    // the sprites drawn. The other twenty lie between x = -0.5 and 0.45.
    sprite("far away", Color::white(), {50, 0, 0});
    draw();
    EXPECT_EQ(rs->stats().sprites, 20);
    EXPECT_EQ(rs->stats().culled, 1);
    EXPECT_EQ(rs->stats().batches, 1);

    // Another texture sorted between them splits the run.
    auto& mid = sprite("other", Color::white(), {0, 0, 0});
    mid.sortingOrder = 1;
    // The draw order becomes s0 to s18, then the other texture, then s19. The shared texture is
    // used on both sides of the break, hence three batches and not two.
    w.world->find("s19")->get<eng::render::SpriteRenderer>()->sortingOrder = 2;
    draw();
    EXPECT_EQ(rs->stats().batches, 3);
}

TEST_F(SpriteDraw, CameraConvertsBetweenScreenAndWorld) {
    camera->transform().setLocalPosition({3, 1, -10});
    EXPECT_EQ(camera->worldToScreen({3, 1, 0}), (eng::Vec2{100, 100}));
    // One unit right and one up from the camera's centre is 100 pixels each way, which from (100,
    // 100) is the top right corner (200, 0).
    EXPECT_EQ(camera->worldToScreen({4, 2, 0}), (eng::Vec2{200, 0}));
    // 50 pixels right of and 50 below the middle is half a unit each way: 3 + 0.5 and 1 - 0.5.
    const eng::Vec2 back = camera->screenToWorld({150, 150});
    EXPECT_FLOAT_EQ(back.x, 3.5f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
    EXPECT_EQ(eng::render::Camera::main(), camera);
    // The main camera is looked up by its tag, so a live camera that loses the tag is no longer
    // found, even though main() returned it just before.
    camera->object().setTag("Untagged");
    EXPECT_EQ(eng::render::Camera::main(), nullptr);
}

TEST_F(SpriteDraw, AtlasSheetsAndScenesNameSprites) {
    // A 200 × 100 atlas: "left" is green, "right" is red.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect left{0, 0, 100, 100};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    std::filesystem::create_directories(w.content.path() / "SpriteAtlas");
    ASSERT_EQ(IMG_SavePNG(s, (w.content.path() / "SpriteAtlas/Items.png").string().c_str()), 0);
    // The picture is on disk by now and the atlas is loaded from there, so the surface is no
    // longer needed.
    SDL_FreeSurface(s);
    // The rectangle of "bad" runs from x = 150 to 250 in a picture 200 wide. That entry is to be
    // dropped with a log message while the other two still load.
    w.content.write("SpriteAtlas/Items.json", R"({"sprites": {
        "left": {"rect": [0, 0, 100, 100], "pivot": [0, 0]},
        "right": {"rect": [100, 0, 100, 100]},
        "bad": {"rect": [150, 0, 100, 100]}}})");
    // Has to exist before the load, as the message about the bad entry is logged during it.
    testkit::LogCapture log;
    auto atlas = w.world->resources().load<eng::render::SpriteAtlas>("SpriteAtlas/Items");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"left", "right"}));
    EXPECT_TRUE(log.contains("sprites.bad"));
    // The part before # names the atlas and the part after it the sprite; an unknown sprite name
    // gives null, as checked below.
    auto right = eng::render::loadSprite(w.world->resources(), "SpriteAtlas/Items#right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->sizeInUnits(), (eng::Vec2{1, 1}));
    EXPECT_FALSE(eng::render::loadSprite(w.world->resources(), "SpriteAtlas/Items#missing"));

    // The left sprite's pivot is its bottom-left corner: at the origin it
    // fills the upper-right quarter.
    auto& r = sprite("atlas", Color::white(), {0, 0, 0});
    ASSERT_TRUE(r.swapSprite("SpriteAtlas/Items#left"));
    // Its position (-0.5, -0.5) is pixel (50, 150), well away from the quarter that the left
    // sprite fills.
    auto& r2 = sprite("atlas2", Color::white(), {-0.5f, -0.5f, 0});
    ASSERT_TRUE(r2.swapSprite("SpriteAtlas/Items#right"));
    draw();
    EXPECT_TRUE(near(at(150, 50), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(50, 150), {1, 0, 0, 1}));
    EXPECT_EQ(rs->stats().batches, 1);  // one atlas, one batch
}

TEST_F(SpriteDraw, ScreenshotsGoOnlyToSafeNamesInTheFolder) {
    testkit::TempDir dir;
    // A second renderer with its own output folder. It is not added to the world, so the test
    // calls its renderFrame() directly instead of using draw().
    eng::render::RenderSystem shots(eng::render::makeSoftwareBackend(), dir.path());
    testkit::LogCapture log;
    // A path to the parent folder, a subfolder and a leading dot are each refused at the request,
    // before a file is written.
    EXPECT_FALSE(shots.requestScreenshot("../escape"));
    EXPECT_FALSE(shots.requestScreenshot("a/b"));
    EXPECT_FALSE(shots.requestScreenshot(".hidden"));
    EXPECT_TRUE(shots.requestScreenshot("step_1"));
    sprite("red", {1, 0, 0, 1}, {0, 0, 0});
    // The accepted request is served by this frame, so the file can be read back only after it.
    // The sprite must also be in the world by now to be in the picture.
    shots.renderFrame();
    SDL_Surface* png = IMG_Load((dir.path() / "step_1.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(near(eng::render::readSurfacePixel(png, 100, 100), {1, 0, 0, 1}));
    SDL_FreeSurface(png);
}

TEST_F(SpriteDraw, TinyTexturesShowEveryTexelFlippedOrNot) {
    // 2 × 2 texels: red, green over blue, white. The software renderer used to
    // show the first texel everywhere on textures this small.
    auto tex = eng::render::Texture::solid(2, 2, Color::white(), "quad");
    // Paints a single texel. The one at (1, 1) is never painted and keeps the white of the solid
    // texture.
    auto put = [&](int x, int y, Color c) {
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(
            tex->surface(), &px,
            SDL_MapRGBA(tex->surface()->format, static_cast<Uint8>(c.r * 255),
                        static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255));
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = Color::white();
    put(0, 0, red), put(1, 0, green), put(0, 1, blue);
    auto& r = sprite("s", Color::white(), {0, 0, 0});
    r.sprite = eng::render::Sprite::whole(tex);
    // At 100 pixels a unit this texture would be 0.02 units wide. Stretched to one unit, each
    // texel covers a block of 50 pixels, from 50 to 100 and from 100 to 150.
    r.drawMode = eng::render::DrawMode::Stretched;
    r.size = {1, 1};
    struct Case {
        bool flipX, flipY;
        // What each quadrant should show: flipX swaps the columns, flipY the rows, and both
        // together swap the diagonal corners, so red goes from top left to bottom right.
        Color topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {false, false, red, green, blue, white},
        {true, false, green, red, white, blue},
        {false, true, blue, white, red, green},
        {true, true, white, blue, green, red},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        r.flipX = c.flipX, r.flipY = c.flipY;
        draw();
        EXPECT_TRUE(near(at(60, 60), c.topLeft));
        EXPECT_TRUE(near(at(140, 60), c.topRight));
        EXPECT_TRUE(near(at(60, 140), c.bottomLeft));
        EXPECT_TRUE(near(at(140, 140), c.bottomRight));
    }
}

}  // namespace

namespace {

// Quarter turns keep a sprite's corners on whole rows and columns, so the
// drawn quad is an upright rectangle with its picture turned in it. SDL's
// software renderer blits such rectangles as a copy that can only flip, and
// showed them mirrored instead of turned.
TEST_F(SpriteDraw, QuarterTurnsTurnThePicture) {
    // Red, green over blue, white: one colour a quadrant.
    auto tex = eng::render::Texture::solid(32, 32, Color::white(), "quadrants");
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = Color::white();
    // Paints one 16 × 16 quadrant with (x, y) as its top left texel; the bottom right one keeps
    // the texture's white.
    auto fill = [&](int x, int y, Color c) {
        SDL_Rect q{x, y, 16, 16};
        SDL_FillRect(
            tex->surface(), &q,
            SDL_MapRGBA(tex->surface()->format, static_cast<Uint8>(c.r * 255),
                        static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255));
    };
    fill(0, 0, red), fill(16, 0, green), fill(0, 16, blue);
    auto& r = sprite("s", Color::white(), {0, 0, 0});
    r.sprite = eng::render::Sprite::whole(tex);
    r.drawMode = eng::render::DrawMode::Stretched;
    struct Case {
        float degrees;
        // The flip comes before the turn. Mirrored, the picture is green, red over white, blue; a
        // quarter turn counter-clockwise then brings red to the top left and blue to the top
        // right, which is the row expected for 90 with flipX.
        bool flipX;
        eng::Vec2 size;
        Color topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, false, {1, 1}, red, green, blue, white},
        {90, false, {1, 1}, green, white, red, blue},  // counter-clockwise
        {-90, false, {1, 1}, blue, red, white, green},
        {270, false, {1, 1}, blue, red, white, green},
        {180, false, {1, 1}, white, blue, green, red},
        {90, true, {1, 1}, red, blue, green, white},         // mirrored, then turned
        {90, false, {1.6f, 0.8f}, green, white, red, blue},  // a wide sprite stands up
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flipX " << c.flipX << ", size "
                                        << c.size.x << " x " << c.size.y);
        r.object().transform().setLocalRotation({0, 0, c.degrees});
        r.flipX = c.flipX;
        r.size = c.size;
        draw();
        // The drawn rectangle is size turned: half extents in pixels.
        const bool quarter = std::fmod(std::abs(c.degrees), 180.0f) == 90;
        // One unit is 100 pixels, so half a side is size × 50. The 1.6 × 0.8 sprite turned by 90
        // degrees gives hx = 40 and hy = 80.
        const int hx = static_cast<int>((quarter ? c.size.y : c.size.x) * 50),
                  hy = static_cast<int>((quarter ? c.size.x : c.size.y) * 50);
        // Half of each half extent lands in the middle of a quadrant, away from the colour borders
        // and the outer edge.
        EXPECT_TRUE(near(at(100 - hx / 2, 100 - hy / 2), c.topLeft));
        EXPECT_TRUE(near(at(100 + hx / 2, 100 - hy / 2), c.topRight));
        EXPECT_TRUE(near(at(100 - hx / 2, 100 + hy / 2), c.bottomLeft));
        EXPECT_TRUE(near(at(100 + hx / 2, 100 + hy / 2), c.bottomRight));
        // Three pixels beyond each edge must be background. For the wide sprite this is column 57,
        // which would be covered if the rectangle had kept its width of 160 and not stood up.
        EXPECT_TRUE(near(at(100 - hx - 3, 100), Color::black()));
        EXPECT_TRUE(near(at(100 + hx + 3, 100), Color::black()));
        EXPECT_TRUE(near(at(100, 100 - hy - 3), Color::black()));
        EXPECT_TRUE(near(at(100, 100 + hy + 3), Color::black()));
    }
}

}  // namespace
