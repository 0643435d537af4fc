/*
 * Checks the GUI layer from plain arithmetic up to rendered pixels. Scaling, anchor layout,
 * rich-text parsing, sliders and sprite borders are tested by comparing returned values. The
 * drawing tests share a fixture with one canvas: they build graphics under it, call draw() and
 * then read pixels back or query the components. Canvas positions count y upwards while the pixels
 * read back count y downwards, so on the 200-pixel screen a canvas height of 40 is pixel row 160.
 * After a change, draw() has to run again before pixels are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "../render/render_fixture.h"
#include "engine/core/json.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/immediate.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/rich_text.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/text.h"

using eng::Color;
using eng::Rect;
using eng::Vec2;
using namespace eng::gui;
using rendertest::near;

namespace {

// The two axis ratios are blended geometrically. For a 1080 x 2160 screen they are 1080/640 =
// 1.6875 and 2160/1136 = 1.9014, so a match of 0.5 expects the square root of their product,
// 1.7913. A plain average would give 1.7945, which the tolerance of 1e-4 rejects.
TEST(CanvasScaler, ScalesWithScreenSizeByTheMatchFactor) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1080, 2160}, 0, 1080.0f / 640},
        {{1080, 2160}, 1, 2160.0f / 1136},
        {{1080, 2160}, 0.5f, std::sqrt(1080.0f / 640 * 2160.0f / 1136)},
        {{640, 1136}, 0.3f, 1},
        {{320, 1136}, 1, 1},
        {{320, 568}, 2, 0.5f},  // the factor is clamped to 0..1
    };
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {640, 1136};
    for (auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.scaleFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " m=" << c.match;
    }
    // In this mode the screen size and the reference resolution, which is still set, play no part:
    // a 100 x 100 screen simply gets the fixed factor.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_EQ(s.scaleFor({100, 100}), 2);
}

// The anchors pick a region of the parent, sizeDelta is added to that region's size, and
// anchoredPosition moves the pivot from its place in the region. In the centred case the anchor
// point is (200, 100), the pivot lands on (210, 120), and half of 100 x 50 is taken off to give
// the corner (160, 95). In the stretched case 400 - 20 and 200 - 20 give 380 x 180.
TEST(RectTransform, LaysOutByAnchorsPivotPositionAndSize) {
    const Rect parent{0, 0, 400, 200};
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        Rect expected;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {160, 95, 100, 50}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 380, 180}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {345, 145, 50, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {0, 8, 400, 30}},
    };
    for (auto& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.aMin, rt.anchorMax = c.aMax, rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos, rt.sizeDelta = c.size;
        EXPECT_EQ(rt.layoutIn(parent), c.expected) << c.what;
        // rect() is the same rectangle seen from the pivot, so the centred case gives {-50, -25,
        // 100, 50}. It takes no parent, so a stretched size such as 380 x 180 is known only
        // because layoutIn ran just before.
        EXPECT_EQ(rt.rect(), (Rect{-c.pivot.x * c.expected.w, -c.pivot.y * c.expected.h,
                                   c.expected.w, c.expected.h}))
            << c.what;
    }
}

TEST(RectTransform, OffsetsMoveOneCornerOnly) {
    // A full-stretch rectangle shrunk to a safe area keeps the other corner.
    RectTransform rt;
    rt.stretchToParent();
    // The offsets are distances from the matching corners of the anchor region. On a 540 x 1170
    // parent the bottom edge goes to 40 and the top to 1170 - 50 = 1120, which leaves a height of
    // 1080.
    rt.setOffsetMin({0, 40});
    rt.setOffsetMax({0, -50});
    EXPECT_EQ(rt.offsetMin(), (Vec2{0, 40}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{0, -50}));
    EXPECT_EQ(rt.layoutIn({0, 0, 540, 1170}), (Rect{0, 40, 540, 1080}));
    // Only the right edge moves, from 540 to 530. The left and bottom edges must stay at 0 and 40
    // even though the width has changed.
    rt.setOffsetMax({-10, -50});
    EXPECT_EQ(rt.layoutIn({0, 0, 540, 1170}), (Rect{0, 40, 530, 1080}));
}

TEST(RichText, ParsesTagsAndNeverDrawsThem) {
    const Color red{1, 0, 0, 1};
    // Each run holds its text, bold, italic, an optional colour and a size. An empty colour means
    // no tag set one, and 20 is the base size passed to the parser. The cases fix the odd inputs:
    // closing <b> while <i> is open ends only the bold, a stray closing tag vanishes, and an
    // unsupported tag, a named colour or an unfinished tag stays as literal text.
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", false, false, std::nullopt, 20}}},
        {"a<b>bold</b>c",
         {{"a", false, false, std::nullopt, 20},
          {"bold", true, false, std::nullopt, 20},
          {"c", false, false, std::nullopt, 20}}},
        {"<color=#FF0000>红<i>字</i></color>",
         {{"红", false, false, red, 20}, {"字", false, true, red, 20}}},
        {"<size=40>大</size>小",
         {{"大", false, false, std::nullopt, 40}, {"小", false, false, std::nullopt, 20}}},
        {"<b><i>x</b>y",
         {{"x", true, true, std::nullopt, 20}, {"y", false, true, std::nullopt, 20}}},
        {"1 < 2 <u>u</u> <color=red>r",
         {{"1 < 2 <u>u</u> <color=red>r", false, false, std::nullopt, 20}}},
        {"stray</b></color>", {{"stray", false, false, std::nullopt, 20}}},
        {"open <b", {{"open <b", false, false, std::nullopt, 20}}},
    };
    for (auto& c : cases) EXPECT_EQ(parseRichText(c.text, 20), c.runs) << c.text;
    EXPECT_EQ(stripRichText("<b>한국어</b> <color=#00FF00AA>日本語</color>"), "한국어 日本語");
    // Eight digits carry alpha in the last pair: 80 hex is 128, hence 128/255. Digits that are not
    // hex give an empty result instead of a default colour.
    EXPECT_EQ(parseHexColor("#00FF0080"), (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_FALSE(parseHexColor("#GG0000"));
}

// Fixture for the pixel tests: a single root canvas that tests fill through image(). Tests that
// need another render mode or a scaler change this canvas before they draw.
struct CanvasDraw : rendertest::RenderFixture {
    Canvas* canvas = nullptr;
    void SetUp() override {
        RenderFixture::SetUp();
        eng::Object& o = w.world->createObject("Canvas");
        o.add<RectTransform>();
        canvas = o.add<Canvas>();
    }
    // An image child of `parent` (the canvas by default) covering `r`
    // (canvas units, y up), via bottom-left anchors.
    Image& image(const std::string& name, Color c, Rect r, eng::Object* parent = nullptr) {
        // With anchors and pivot all at zero, anchoredPosition is the bottom-left corner and
        // sizeDelta the plain size. When a parent is given, `r` is therefore measured from that
        // parent's bottom-left corner, not the canvas's.
        eng::Object& o = w.world->createObject(name, parent ? parent : &canvas->object());
        auto* rt = o.add<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        auto* img = o.add<Image>();
        img->color = c;
        return *img;
    }
};

// Red covers canvas 0..120 on both axes and green 80..200, so they overlap only in 80..120, where
// pixel (100, 100) lies. Pixel (160, 160) is outside both and shows the sprite beneath the canvas.
TEST_F(CanvasDraw, LaterSiblingsDrawOnTopAndOverlayIsAboveSprites) {
    sprite("world", {0, 0, 1, 1}, {0, 0, 0}, 200);  // blue over the whole screen
    auto& red = image("red", {1, 0, 0, 1}, {0, 0, 120, 120});
    image("green", {0, 1, 0, 1}, {80, 80, 120, 120});
    draw();
    // Canvas y is up: the red square is at the bottom-left of the screen.
    EXPECT_TRUE(near(at(40, 160), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(100, 100), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(160, 40), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(160, 160), {0, 0, 1, 1}));

    // Only the sibling order changes, so the overlap must turn red with no change to position or
    // colour.
    red.object().setAsLastSibling();
    draw();
    EXPECT_TRUE(near(at(100, 100), {1, 0, 0, 1}));

    // The hit list knows the same order.
    auto& green = *w.world->find("Canvas/green")->get<Image>();
    EXPECT_TRUE(red.acceptsHits());
    EXPECT_TRUE(red.containsScreenPoint({100, 100}));
    EXPECT_FALSE(red.containsScreenPoint({190, 10}));
    // A higher hit order means nearer the top, so a tap on the overlap goes to the image that was
    // drawn last.
    EXPECT_LT(green.hitOrder(), red.hitOrder());
    // Turning this off removes the image from hit testing only; it has nothing to do with whether
    // the image is drawn.
    red.raycastTarget = false;
    EXPECT_FALSE(red.acceptsHits());
}

TEST_F(CanvasDraw, AGraphicScaledToNothingTakesNoTaps) {
    // A lock over a card, hidden by scaling it to 0, must not catch taps at
    // the point it shrank into (its centre).
    auto& card = image("card", {0, 0, 1, 1}, {0, 0, 200, 200});
    auto& lock = image("lock", {1, 0, 0, 1}, {100, 100, 200, 200}, &card.object());
    // The position (100, 100) now marks the centre, so the lock covers 0..200 on both axes,
    // exactly over the card. With the pivot left at the corner it would cover 100..300.
    lock.object().get<RectTransform>()->pivot = {0.5f, 0.5f};  // shrinks into its centre
    draw();
    EXPECT_TRUE(lock.containsScreenPoint({100, 100}));
    // At scale 0 the whole rectangle collapses onto (100, 100), the very point tested next. A
    // bounds check that includes its edges would still report a hit there, so an empty area has to
    // be refused explicitly. The card below must still accept the point.
    lock.object().transform().setLocalScale({0, 0, 1});
    draw();
    EXPECT_FALSE(lock.containsScreenPoint({100, 100}));
    EXPECT_TRUE(card.containsScreenPoint({100, 100}));
    auto* rt = lock.object().get<RectTransform>();
    lock.object().transform().setLocalScale({1, 1, 1});
    rt->sizeDelta = {200, 0};
    draw();
    EXPECT_FALSE(lock.containsScreenPoint({100, 0}));
}

// A camera canvas takes its place among the sprites by sorting layer first and by order within a
// layer second. The sprite does not reach pixel (10, 10), so the canvas shows there even while its
// layer is the earlier one.
TEST_F(CanvasDraw, CameraCanvasSortsWithSpritesByLayer) {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->setCamera(camera);
    canvas->sortingLayer = "TeskLayer";
    image("ui", {1, 0, 0, 1}, {0, 0, 200, 200});
    auto& s = sprite("world", {0, 1, 0, 1}, {0, 0, 0});
    s.setSortingLayer("VTUILayer");
    draw();
    EXPECT_TRUE(near(at(100, 100), {0, 1, 0, 1}));  // the sprite's layer is later
    EXPECT_TRUE(near(at(10, 10), {1, 0, 0, 1}));
    canvas->sortingLayer = "VTUILayer";
    // Both are now in one layer, so the order decides, and 1 lifts the canvas above the sprite,
    // whose order this test never sets.
    canvas->sortingOrder = 1;
    draw();
    EXPECT_TRUE(near(at(100, 100), {1, 0, 0, 1}));
}

TEST_F(CanvasDraw, ScalerScalesLayoutAndStretchFollowsTheScreen) {
    auto* scaler = canvas->object().add<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Both axes give 200/100 = 2, so the match factor cannot affect the result.
    scaler->referenceResolution = {100, 100};  // the 200-pixel screen doubles everything
    auto& img = image("quarter", {1, 1, 0, 1}, {0, 50, 50, 50});  // top-left quarter
    draw();
    EXPECT_TRUE(near(at(50, 50), {1, 1, 0, 1}));
    EXPECT_TRUE(near(at(150, 50), Color::black()));
    // screenRect() is in pixels with y down. The image spans canvas y 50..100, which is pixel
    // 100..200 counted from the bottom and so 0..100 from the top.
    EXPECT_EQ(img.screenRect(), (Rect{0, 0, 100, 100}));

    auto* rt = img.object().get<RectTransform>();
    rt->stretchToParent();
    // image() left the pivot at the corner. Centring it makes the size change of -20 take 10 units
    // off each side: 80 units starting at 10, doubled by the scaler to 160 pixels starting at 20.
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {-20, -20};
    draw();
    EXPECT_EQ(img.screenRect(), (Rect{20, 20, 160, 160}));
}

TEST_F(CanvasDraw, ImagesShowSpritesAndTheirOverride) {
    auto& img = image("pic", Color::white(), {0, 0, 200, 200});
    img.sprite =
        eng::render::Sprite::whole(eng::render::Texture::solid(64, 32, {0, 1, 0, 1}, "green"));
    // Copies the sprite's pixel size into sizeDelta, replacing the 200 x 200 given to image(). The
    // size is set back by hand below so that the probes land on the picture.
    img.setNativeSize();
    EXPECT_EQ(img.object().get<RectTransform>()->sizeDelta, (Vec2{64, 32}));
    img.object().get<RectTransform>()->sizeDelta = {200, 200};
    draw();
    EXPECT_TRUE(near(at(100, 100), {0, 1, 0, 1}));
    // The override wins while it is set and leaves `sprite` untouched, so resetting it is enough
    // to go back.
    img.overrideSprite =
        eng::render::Sprite::whole(eng::render::Texture::solid(8, 8, {1, 0, 1, 1}, "pink"));
    draw();
    EXPECT_TRUE(near(at(100, 100), {1, 0, 1, 1}));
    img.overrideSprite.reset();
    // A half-red, half-green picture mirrored shows green on the left.
    auto halves = eng::render::Texture::solid(100, 100, {0, 1, 0, 1}, "halves");
    SDL_Rect left{0, 0, 50, 100};
    SDL_FillRect(halves->surface(), &left, SDL_MapRGBA(halves->surface()->format, 255, 0, 0, 255));
    img.sprite = eng::render::Sprite::whole(halves);
    img.mirrorHorizontal = true;
    draw();
    EXPECT_TRUE(near(at(50, 100), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(150, 100), {1, 0, 0, 1}));
    img.mirrorHorizontal = false;
    img.sprite =
        eng::render::Sprite::whole(eng::render::Texture::solid(64, 32, {0, 1, 0, 1}, "green"));
    // The keyword goes on the image's own material. Pure green has a luma weight of 0.587, and
    // 0.587 x 255 is about 150; a plain average of the channels would give only 85.
    img.ownMaterial().enableKeyword(std::string(eng::render::shaders::kGrayKeyword));
    draw();
    const Color g = at(100, 100);
    EXPECT_NEAR(g.r, g.g, 0.01f);
    EXPECT_NEAR(g.g, 150 / 255.0f, 0.02f);  // green's luma
}

TEST_F(CanvasDraw, ImmediateRectTintsOverEverything) {
    image("ui", {1, 1, 1, 1}, {0, 0, 200, 200});
    // The request is queued and used up by the next draw(). Half-transparent black over white
    // gives 0.5, and the second draw, with no new request, shows plain white again.
    drawScreenRect({0, 0, 0, 0.5f});
    draw();
    EXPECT_TRUE(near(at(100, 100), {0.5f, 0.5f, 0.5f, 1}, 0.02f));
    draw();  // only for the frame it was asked in
    EXPECT_TRUE(near(at(100, 100), Color::white()));
}

TEST_F(CanvasDraw, RichTextDrawsInColourAndIsCached) {
    eng::Object& o = w.world->createObject("label", &canvas->object());
    auto* rt = o.add<RectTransform>();
    rt->stretchToParent();
    auto* t = o.add<Text>();
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->text = "<color=#FF0000>漢字</color>";
    draw();
    ASSERT_NE(t->texture(), nullptr) << "the CJK font did not load";
    // Every second pixel in both directions is sampled, 10000 in all, so more than 20 red hits
    // means real glyphs. A sample bright in both red and green would be text in some colour other
    // than the tag's.
    int red = 0, white = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2) {
            const Color c = at(x, y);
            if (c.r > 0.8f && c.g < 0.2f) ++red;
            if (c.r > 0.8f && c.g > 0.8f) ++white;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(white, 0);
    draw();
    draw();
    // Three draws of unchanged text share one build. The next step changes text and size together
    // before drawing, which must cost one more build and not two.
    EXPECT_EQ(t->builds(), 1);
    t->text = "한국어 English 日本語 <b>中文</b>";
    t->fontSize = 12;
    draw();
    EXPECT_EQ(t->builds(), 2);
    EXPECT_EQ(t->lineCount(), 1);
    t->text = "<b></b>";
    draw();
    EXPECT_EQ(t->texture(), nullptr);  // tags alone draw nothing
    // Long text wraps at the rectangle's width.
    t->fontSize = 24;
    t->text = "one two three four five six seven eight nine ten eleven twelve";
    draw();
    EXPECT_GT(t->lineCount(), 2);
}

// Heights stand in for line counts: each result must lie within half a line of the expected number
// of lines, so neighbouring counts cannot be confused.
TEST_F(CanvasDraw, KoreanWrapsBetweenWordsChineseBetweenCharacters) {
    eng::Object& o = w.world->createObject("label", &canvas->object());
    o.add<RectTransform>();
    auto* t = o.add<Text>();
    t->fontSize = 20;
    // The width holds the first word and two more characters: Korean moves
    // the whole second word down, Chinese fills the line.
    for (const auto& [first, second, last, lines] :
         {std::tuple{"가", "나나나", "다", 3}, std::tuple{"中", "文文文", "字", 2}}) {
        t->text = std::string(first) + " " + second;
        const float one = t->preferredHeight(1000);
        // Each of these characters takes three bytes in UTF-8, so six bytes are two whole
        // characters. The width then holds the first word, a space and two characters. Korean
        // breaks as "가 / 나나나 / 다", three lines, and Chinese as "中 文文 / 文 字", two.
        t->text = std::string(first) + " " + std::string(second).substr(0, 6);
        const float width = t->preferredWidth() + 2;
        t->text = std::string(first) + " " + second + " " + last;
        EXPECT_NEAR(t->preferredHeight(width), lines * one, 0.5f * one) << t->text;
    }
}

TEST_F(CanvasDraw, AClosingMarkNeverStartsALine) {
    eng::Object& o = w.world->createObject("label", &canvas->object());
    o.add<RectTransform>();
    auto* t = o.add<Text>();
    t->fontSize = 20;
    t->text = "中文字";
    // The 2 pixels of slack are far less than a character at size 20, so three characters fit and
    // a fourth does not.
    const float width = t->preferredWidth() + 2, one = t->preferredHeight(1000);
    // Three characters fit a line. A mark after the third takes that character
    // down with it ("中文 / 字。中 / 文"); breaking before the mark would give
    // "中文字 / 。中文", two lines with one starting on the mark.
    for (const char* mark : {"。", "、", "，", "」"}) {
        t->text = std::string("中文字") + mark + "中文";
        EXPECT_NEAR(t->preferredHeight(width), 3 * one, 0.5f * one) << t->text;
        // Three characters including the mark fit exactly, so nothing is carried down. The rule
        // acts only when the mark itself would overflow.
        t->text = std::string("中文") + mark;  // fits on the line as it is
        EXPECT_NEAR(t->preferredHeight(width), one, 0.5f * one) << t->text;
    }
}

TEST_F(CanvasDraw, TextPreferredSizeFitsWhatIsDrawn) {
    eng::Object& o = w.world->createObject("label", &canvas->object());
    auto* rt = o.add<RectTransform>();
    // Anchors and pivot at the top-left put the text box at pixel (0, 0), so the pixel columns and
    // rows found later compare directly with the preferred width and height.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    auto* t = o.add<Text>();
    t->fontSize = 20;
    // Empty text measures zero both ways, not one blank line high.
    EXPECT_EQ(t->preferredWidth(), 0);
    EXPECT_EQ(t->preferredHeight(100), 0);
    t->text = "one two <b>three</b> four";
    const float pw = t->preferredWidth(), line = t->preferredHeight(1000);
    ASSERT_GT(pw, 60);
    EXPECT_LT(pw, 200);
    EXPECT_GT(line, 15);
    EXPECT_LT(line, 40);
    EXPECT_GT(t->preferredHeight(pw / 2), 1.8f * line);  // wraps to more lines
    // Without wrapping the width passed in is ignored, so half the width still gives exactly one
    // line. A newline, tried next, adds a line however wide the space is.
    t->wrap = false;
    EXPECT_EQ(t->preferredHeight(pw / 2), line);
    t->wrap = true;
    t->text = "one two <b>three</b> four\nfive";
    EXPECT_GT(t->preferredHeight(1000), 1.8f * line);
    t->text = "one two <b>three</b> four";
    t->fontSize = 40;
    EXPECT_NEAR(t->preferredWidth(), 2 * pw, 0.15f * pw);
    t->fontSize = 20;

    // Sized to its preferred size it draws on one line, reaching the right edge.
    rt->sizeDelta = {pw, line};
    draw();
    EXPECT_EQ(t->lineCount(), 1);
    // Starting at -1 makes a blank result fail the lower bound on `rightmost`. Every pixel is
    // scanned, because the right-hand bound allows only one pixel of excess.
    int rightmost = -1, lowest = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (at(x, y).r > 0.5f) rightmost = std::max(rightmost, x), lowest = std::max(lowest, y);
    EXPECT_GT(rightmost, pw - 15);
    EXPECT_LE(rightmost, pw + 1);
    EXPECT_LE(lowest, line + 1);
}

// A 100 x 100 viewport in the middle of the screen over content 300 high, which leaves 200 units
// to scroll vertically.
struct ScrollFixture : CanvasDraw {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        CanvasDraw::SetUp();
        auto& vp = image("view", {0.2f, 0.2f, 0.2f, 1}, {50, 50, 100, 100});
        vp.object().add<RectMask>();
        view = vp.object().add<ScrollView>();
        view->horizontal = false;
        // Content three times as tall as the viewport, top-aligned.
        eng::Object& c = w.world->createObject("content", &vp.object());
        content = c.add<RectTransform>();
        // Anchored along the viewport's top edge with a top pivot, the content is at its top when
        // anchoredPosition.y is 0, and a positive y scrolls further down. The sizeDelta below adds
        // nothing to the stretched width.
        content->anchorMin = {0, 1}, content->anchorMax = {1, 1}, content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 300};
        c.add<Image>()->color = {1, 0, 0, 1};
        view->content = content;
        draw();
    }
};

TEST_F(ScrollFixture, DragsClipsAndSpringsBack) {
    EXPECT_TRUE(near(at(100, 100), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(100, 20), Color::black()));  // clipped to the viewport
    EXPECT_NEAR(view->normalizedPosition().y, 1, 1e-4f);

    // Drag up by 100 pixels: the content moves up, a third of the way down.
    view->beginDrag({100, 100});
    view->drag({100, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    // The normalized position runs from 1 at the top to 0 at the bottom of the scrollable
    // distance, not of the content height: 1 - 100 / (300 - 100) = 0.5.
    EXPECT_NEAR(view->normalizedPosition().y, 0.5f, 1e-4f);
    view->endDrag();

    // Dragging past the top is resisted, and the content springs back.
    view->setNormalizedPosition({0, 1});
    view->beginDrag({100, 100});
    // The pointer moves 100 down with the content already at its top. An undamped drag would reach
    // -100 and a hard stop would stay at 0, so the value must lie strictly between. The frames run
    // after endDrag() then bring it back.
    view->drag({100, 200});
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -100);
    view->endDrag();
    w.frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    // Clamped views never leave the content's range.
    view->movementType = MovementType::Clamped;
    view->beginDrag({100, 100});
    // A pull of 600 is far more than the range, so the content stops exactly at 200 and does not
    // overshoot even during the drag.
    view->drag({100, -500});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    EXPECT_NEAR(view->normalizedPosition().y, 0, 1e-4f);
}

TEST_F(ScrollFixture, InertiaCarriesAReleasedDrag) {
    view->beginDrag({100, 100});
    // A frame after each drag step gives the movement a duration, and so a speed of 4 pixels a
    // frame. The content is released well inside its range of 0..200, so moving on afterwards is
    // inertia and not the spring.
    for (int i = 1; i <= 5; ++i) {
        view->drag({100, 100 - i * 4.0f});
        w.frames(1);
    }
    view->endDrag();
    const float released = content->anchoredPosition.y;
    w.frames(10);
    EXPECT_GT(content->anchoredPosition.y, released + 1);
}

TEST(Slider, ClampsAndReportsChanges) {
    testkit::WorldFixture w;
    w.world->createScene("S");
    eng::Object& o = w.world->createObject("slider");
    o.add<RectTransform>();
    auto* s = o.add<Slider>();
    eng::Object& fill = w.world->createObject("fill", &o);
    s->fillRect = fill.add<RectTransform>();
    std::vector<float> seen;
    s->onValueChanged.connect([&](float v) { seen.push_back(v); });
    // Listeners hear the stored value, and only when it changes: the repeated 0.25 is silent, 7 is
    // reported as 1 and -1 as 0. The last, silent call still updates the value and the fill, whose
    // right anchor follows it.
    s->setValue(0.25f);
    s->setValue(0.25f);
    s->setValue(7);
    s->setValue(-1);
    s->setValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0}));
    EXPECT_EQ(s->value(), 0.5f);
    EXPECT_EQ(s->fillRect.get()->anchorMax.x, 0.5f);
}

// A texture of `w` × `h` in `outer` with an inner rectangle of `inner`.
std::shared_ptr<eng::render::Texture> framed(int w, int h, int border, Color outer, Color inner) {
    auto t = eng::render::Texture::solid(w, h, outer, "framed");
    // The frame is `border` pixels wide on each side, so 30 x 30 with a border of 10 leaves a 10 x
    // 10 centre. That centre is written fully opaque; the alpha of `inner` is not used.
    SDL_Rect in{border, border, w - 2 * border, h - 2 * border};
    SDL_FillRect(
        t->surface(), &in,
        SDL_MapRGBA(t->surface()->format, static_cast<Uint8>(inner.r * 255),
                    static_cast<Uint8>(inner.g * 255), static_cast<Uint8>(inner.b * 255), 255));
    return t;
}

TEST_F(CanvasDraw, SlicedImagesKeepTheirBorders) {
    auto& img = image("panel", Color::white(), {0, 0, 200, 200});
    img.sprite = eng::render::Sprite::whole(framed(30, 30, 10, {1, 0, 0, 1}, {0, 0, 1, 1}));
    img.type = ImageType::Sliced;
    img.sprite->border[0] = img.sprite->border[1] = img.sprite->border[2] = img.sprite->border[3] =
        10;
    draw();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Probe {
        int x, y;
        Color c;
    } probes[] = {{5, 100, red},   {15, 100, blue},  {100, 5, red},   {100, 15, blue},
                  {195, 100, red}, {185, 100, blue}, {100, 195, red}, {100, 100, blue}};
    // Borders keep their 10 pixels while the middle stretches over 10..190, so 5 and 195 are red,
    // and 15 and 185 already blue. Plain stretching would widen the red frame to about 67 pixels
    // and fail at 15.
    for (auto& p : probes) EXPECT_TRUE(near(at(p.x, p.y), p.c)) << p.x << "," << p.y;
    // Uneven borders, mirrored: the wide left border now sits on the right.
    img.sprite = eng::render::Sprite::whole(framed(30, 30, 10, red, blue));
    img.sprite->border[0] = 10;  // only a left border, 10 px
    img.mirrorHorizontal = true;
    draw();
    EXPECT_TRUE(near(at(195, 100), red));
    EXPECT_TRUE(near(at(185, 100), blue));
    // The middle stretches texels 10..30 over 0..190, turned: its red right
    // edge (texels 20..30) comes first.
    EXPECT_TRUE(near(at(50, 100), red));
    EXPECT_TRUE(near(at(140, 100), blue));
    img.mirrorHorizontal = false;
    img.sprite->border[1] = img.sprite->border[2] = img.sprite->border[3] = 10;
    // Smaller than its borders: they shrink together and the middle is gone.
    img.object().get<RectTransform>()->sizeDelta = {10, 10};
    // Two borders of 10 do not fit in 10 pixels, so each shrinks to 5. The image now fills only
    // the bottom-left corner, pixel rows 190..199, and (12, 197) lies just beyond it.
    draw();
    EXPECT_TRUE(near(at(2, 197), red));
    EXPECT_TRUE(near(at(12, 197), Color::black()));
    // Without a border a sliced image draws as a simple one (stretched).
    img.object().get<RectTransform>()->sizeDelta = {200, 200};
    img.sprite->border[0] = img.sprite->border[1] = img.sprite->border[2] = img.sprite->border[3] =
        0;
    draw();
    // Scaled as a whole, pixel 15 of 200 falls on texel 2.25 of 30, inside the red frame. The same
    // probe was blue when sliced.
    EXPECT_TRUE(near(at(15, 100), red));
}

TEST_F(CanvasDraw, FilledImagesShowTheirFillAmount) {
    auto& img = image("fill", Color::white(), {0, 0, 200, 200});
    img.sprite = eng::render::Sprite::whole(eng::render::Texture::solid(8, 8, Color::white()));
    img.type = ImageType::Filled;
    const Color on = Color::white(), off = Color::black();
    struct Case {
        const char* what;
        FillMethod method;
        // The meaning depends on the method. Horizontal uses 0 for left and 1 for right, vertical
        // 0 for bottom and 1 for top, and radial 0 to 3 for bottom, right, top and left.
        int origin;
        bool clockwise;
        // The share of the length or of the full turn, limited to 0..1. For radial fills 0.375 is
        // 135 degrees: clockwise from the left it passes the top, so (100, 20) is lit, and it ends
        // on the upper-right diagonal.
        float amount;
        std::vector<std::pair<Vec2, Color>> probes;  // target pixels, y down
    } cases[] = {
        {"left quarter",
         FillMethod::Horizontal,
         0,
         true,
         0.25f,
         {{{25, 100}, on}, {{75, 100}, off}}},
        {"right quarter",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{{175, 100}, on}, {{125, 100}, off}}},
        {"bottom quarter",
         FillMethod::Vertical,
         0,
         true,
         0.25f,
         {{{100, 175}, on}, {{100, 125}, off}}},
        {"top quarter", FillMethod::Vertical, 1, true, 0.25f, {{{100, 25}, on}, {{100, 75}, off}}},
        {"radial from the bottom, clockwise: lower-left quadrant",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {{{50, 150}, on}, {{150, 150}, off}, {{50, 50}, off}, {{150, 50}, off}}},
        {"radial from the top, clockwise, half: right half",
         FillMethod::Radial360,
         2,
         true,
         0.5f,
         {{{150, 30}, on}, {{150, 170}, on}, {{50, 100}, off}}},
        {"radial from the right, counter-clockwise: upper-right",
         FillMethod::Radial360,
         1,
         false,
         0.25f,
         {{{150, 50}, on}, {{50, 50}, off}, {{150, 150}, off}}},
        {"radial, three eighths from the left clockwise",
         FillMethod::Radial360,
         3,
         true,
         0.375f,
         {{{20, 60}, on}, {{100, 20}, on}, {{180, 20}, off}, {{20, 140}, off}}},
        {"radial, all",
         FillMethod::Radial360,
         0,
         true,
         1.0f,
         {{{20, 20}, on}, {{180, 20}, on}, {{20, 180}, on}, {{180, 180}, on}}},
        {"nothing", FillMethod::Horizontal, 0, true, 0.0f, {{{5, 100}, off}}},
        {"amount above 1 is all", FillMethod::Vertical, 0, true, 3.0f, {{{100, 5}, on}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One image serves all the cases, so each must set all four fill fields or it would
        // inherit values from the case before.
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = c.amount;
        draw();
        for (auto& [p, col] : c.probes)
            EXPECT_TRUE(near(at(static_cast<int>(p.x), static_cast<int>(p.y)), col))
                << p.x << "," << p.y;
    }
}

TEST_F(CanvasDraw, TiledImagesRepeatAtNativeSizeAndPreserveAspectFits) {
    auto halves = eng::render::Texture::solid(100, 100, {0, 1, 0, 1}, "halves");
    SDL_Rect left{0, 0, 50, 100};
    SDL_FillRect(halves->surface(), &left, SDL_MapRGBA(halves->surface()->format, 255, 0, 0, 255));
    auto& img = image("tiles", Color::white(), {0, 0, 150, 150});
    img.sprite = eng::render::Sprite::whole(halves);
    img.type = ImageType::Tiled;
    // Tiles are laid from the bottom-left at 100 pixels each, so 150 x 150 needs a whole tile and
    // a half tile each way. The cut column shows texels 0..50, which are red, and the image's top
    // edge is at pixel row 50.
    draw();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    EXPECT_TRUE(near(at(25, 150), red));
    EXPECT_TRUE(near(at(75, 150), green));
    EXPECT_TRUE(near(at(125, 150), red));  // the cut last tile shows its left part
    EXPECT_TRUE(near(at(175, 150), Color::black()));
    EXPECT_TRUE(near(at(75, 75), green));  // the cut top row
    EXPECT_TRUE(near(at(75, 40), Color::black()));
    // Two columns by two rows, with each cut tile counted as a sprite of its own.
    EXPECT_EQ(rs->stats().sprites, 4);

    img.type = ImageType::Simple;
    img.preserveAspect = true;
    img.sprite = eng::render::Sprite::whole(eng::render::Texture::solid(100, 50, green));
    img.object().get<RectTransform>()->sizeDelta = {200, 200};
    draw();
    EXPECT_TRUE(near(at(100, 100), green));
    EXPECT_TRUE(near(at(100, 40), Color::black()));  // 200 × 100, centred
    EXPECT_TRUE(near(at(100, 160), Color::black()));
}

TEST(SpriteBorders, ComeFromTheSheetOrASidecar) {
    testkit::WorldFixture w;
    auto tex = eng::render::Texture::solid(40, 40, Color::white(), "panel");
    ASSERT_TRUE(
        eng::render::RenderSystem::writePng(tex->surface(), w.content.path() / "panel.png"));
    // The sidecar shares the picture's base name, and loadSprite("panel") picks up both. Its four
    // border numbers keep their order in `border`.
    w.content.write("panel.sprite.json", R"({"border": [4, 5, 6, 7], "pivot": [0, 1]})");
    auto s = eng::render::loadSprite(w.world->resources(), "panel");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->border[0], 4);
    EXPECT_EQ(s->border[1], 5);
    EXPECT_EQ(s->border[2], 6);
    EXPECT_EQ(s->border[3], 7);
    EXPECT_EQ(s->pivot, (Vec2{0, 1}));

    // Capturing starts after the sidecar load, so the error count below belongs to the atlas
    // alone.
    testkit::LogCapture log;
    const eng::Json sheet = eng::Json::parse(R"({"sprites": {
        "ok": {"rect": [0, 0, 20, 20], "border": [2, 3, 4, 5]},
        "wide": {"rect": [0, 0, 20, 20], "border": [12, 0, 12, 0]},
        "short": {"rect": [0, 0, 20, 20], "border": [1, 2]}}})");
    // "wide" asks for 12 + 12 = 24 pixels of border across a 20-pixel rectangle, and "short" gives
    // two numbers. Each costs one error and its border, but the sprites and the atlas still load.
    // The last argument is the name the errors are reported under.
    auto atlas = eng::render::SpriteAtlas::fromSheet(sheet, tex, "Atlas", "Atlas.json");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->get("ok")->border[3], 5);
    // A border that does not fit or is not four numbers is reported and dropped.
    EXPECT_FALSE(atlas->get("wide")->hasBorder());
    EXPECT_FALSE(atlas->get("short")->hasBorder());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains("Atlas.json"));
}

}  // namespace
