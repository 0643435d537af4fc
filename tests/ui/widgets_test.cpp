// Widgets: buttons through synthesised taps; the page view, the indicator and
// the safe area on laid-out rectangles.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "framework/schedule/vt_schedule.h"
#include "ui/vt_world.h"
#include "ui/widgets/vt_animator_ctrl.h"
#include "ui/widgets/vt_button_scale.h"
#include "ui/widgets/vt_button_toggle.h"
#include "ui/widgets/vt_image_gray.h"
#include "ui/widgets/vt_layout_safe_area.h"
#include "ui/widgets/vt_page.h"

using namespace Vantor;
using pointer_test::PointerWorld;

namespace {

// The click counter stays at 0 in the frame that handles the release and reaches 1 in the next, so
// a caller must not expect onClick to have run when the finger lifts. The scale has no such delay:
// 1.1 in the frame of the press, back to 1.0 in the frame of the release.
TEST(VTButtonScale, ReportsTheClickOneFrameLateAndScalesWhilePressed) {
    VTWorld w;
    eng::Object& o = w.box("Button", {0, 0});
    auto* b = o.add<VTButtonScale>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({0, 0}));
    w.frames();
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.1f);
    w.finger(SDL_FINGERUP, 0, PointerWorld::px({0, 0}));
    w.frames();
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicks, 0);  // the click notice came this frame
    w.frames();
    EXPECT_EQ(clicks, 1);

    // With interaction off, the same press and release change neither scale nor count. Three
    // frames follow the release, one more than the enabled click needed, so a late notice would
    // still be caught.
    b->interactable(false);
    w.frames(30);
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({0, 0}));
    w.frames();
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    w.finger(SDL_FINGERUP, 0, PointerWorld::px({0, 0}));
    w.frames(3);
    EXPECT_EQ(clicks, 1);
}

// No frame runs in this test: the material must exist as soon as the button is added to an object
// that already has an image, and the gray keyword must follow each interactable call at once.
TEST(VTButtonScale, InteractableSwitchesTheImagesGrayMode) {
    eng::registerEngineTypes();
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::Object& o = fx.world->createObject("B");
    auto* img = o.add<eng::gui::Image>();
    auto* b = o.add<VTButtonScale>();
    ASSERT_TRUE(img->material);
    EXPECT_EQ(img->material->shader(), "VantorUI/Default");
    b->interactable(false);
    EXPECT_TRUE(img->material->isKeywordEnabled(eng::render::shaders::kGrayKeyword));
    b->interactable(true);
    EXPECT_FALSE(img->material->isKeywordEnabled(eng::render::shaders::kGrayKeyword));

    // The same keyword is reached without a button, through VTImageGray alone on a second image.
    auto* g = fx.world->createObject("G").add<eng::gui::Image>();
    auto* gray = g->object().add<VTImageGray>();
    gray->IsGray(true);
    EXPECT_TRUE(g->material->isKeywordEnabled(eng::render::shaders::kGrayKeyword));
}

TEST(VTImageGray, AMaterialTheImageIsGivenLaterIsGrayedToo) {
    eng::registerEngineTypes();
    testkit::WorldFixture fx;
    // Drawn: the canvas hands each graphic's material to its modifiers as it draws.
    fx.world->addSystem<eng::render::RenderSystem>(eng::render::makeNullBackend());
    fx.world->createScene("T");
    eng::Object& canvas = fx.world->createObject("Canvas");
    canvas.add<eng::gui::RectTransform>();
    canvas.add<eng::gui::Canvas>();
    eng::Object& o = fx.world->createObject("Answer", &canvas);
    o.add<eng::gui::RectTransform>();
    auto* img = o.add<eng::gui::Image>();
    auto* gray = o.add<VTImageGray>();
    gray->IsGray(true);
    // The first draw grays the material the image has now, so that the swap below really replaces
    // one that was already handled.
    fx.frames();
    // Something else gives the image a fresh material (a tween, a panel).
    auto fresh = std::make_shared<eng::render::Material>("VantorUI/Default");
    img->material = fresh;
    fx.frames();
    // The image must keep the very object it was given, not a copy, and the modifier must have
    // moved its own pointer to it. Otherwise a later IsGray would act on the material that was
    // dropped.
    EXPECT_EQ(img->material, fresh);
    EXPECT_EQ(gray->m_Material, fresh);
    EXPECT_TRUE(fresh->isKeywordEnabled(eng::render::shaders::kGrayKeyword));
    // Changed in place and marked: grayed again.
    fresh->setKeyword(std::string(eng::render::shaders::kGrayKeyword), false);
    // The pointer is the same as before, so comparing materials cannot reveal the cleared keyword;
    // the mark is what gets the modifier to run again.
    img->markMaterialRebuilt();
    fx.frames();
    EXPECT_TRUE(fresh->isKeywordEnabled(eng::render::shaders::kGrayKeyword));
}

TEST(VTButtonScale, LongPressFiresEveryFrameWhileHeld) {
    VTWorld w;
    eng::Object& o = w.box("Button", {0, 0});
    // The object is inactive while the component is added, so m_isLongPress is already set when
    // activation comes.
    o.setActive(false);
    auto* b = o.add<VTButtonScale>();
    b->m_isLongPress = true;
    o.setActive(true);
    int calls = 0;
    b->onLongPress.AddListener([&] { ++calls; });
    // The press gets a frame of its own before the first pump, so all 30 updates in the loop find
    // the button held and each adds one call.
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({0, 0}));
    w.frames();
    for (int i = 0; i < 30; ++i) {
        VTSchedule::SP().Update(1.0f / 60);  // the director's pump
        w.frames();
    }
    w.finger(SDL_FINGERUP, 0, PointerWorld::px({0, 0}));
    w.frames();
    // One more pump after the release: the count must stay at 30, which shows that letting go ends
    // the calls.
    VTSchedule::SP().Update(1.0f / 60);
    EXPECT_EQ(calls, 30);
    o.setActive(false);  // takes its scheduler entry out
}

// The value passed on is the new state: the first tap gives true and shows m_disableSp, the second
// gives false and clears the override.
TEST(VTButtonToggle, ClicksFlipAndSettingTheSameValueDoesNothing) {
    VTWorld w;
    eng::Object& o = w.box("Toggle", {0, 0});
    auto* img = o.add<eng::gui::Image>();
    auto* t = o.add<VTButtonToggle>();
    t->m_disableSp = std::make_shared<eng::render::Sprite>();
    std::vector<bool> clicks;
    int changes = 0;
    t->onClick.AddListener([&](bool v) { clicks.push_back(v); });
    t->onValueChange.AddListener([&](bool) { ++changes; });
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_EQ(img->overrideSprite, t->m_disableSp);
    w.frames(30);
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    EXPECT_EQ(img->overrideSprite, nullptr);
    // The second tap left the value at false, so this call changes nothing and the count stays at
    // 2. Setting true below raises onValueChange a third time but adds no click: onClick belongs
    // to taps, onValueChange to both ways of switching.
    t->isDisable(false);
    EXPECT_EQ(changes, 2);
    t->isDisable(true);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(clicks.size(), 2u);
}

// A horizontal 300 x 200 page view with three pages 300 apart.
struct Pages {
    testkit::WorldFixture fx;
    // Both pointers belong to the world inside fx and are valid only as long as it lives.
    VTPageView* view = nullptr;
    VTPageIndicator* dots = nullptr;
    // Log of page and arrival events in the order they fired.
    std::vector<std::string> order;
    // `settle`: run the first frame (the view's own Init) before handing it over.
    explicit Pages(bool settle = true) {
        eng::registerEngineTypes();
        fx.world->createScene("T");
        eng::Object& canvas = fx.world->createObject("Canvas");
        canvas.add<eng::gui::RectTransform>();
        canvas.add<eng::gui::Canvas>();
        eng::Object& v = fx.world->createObject("View", &canvas);
        v.add<eng::gui::RectTransform>()->sizeDelta = {300, 200};
        v.add<eng::gui::Image>();
        eng::Object& content = fx.world->createObject("Content", &v);
        auto* crt = content.add<eng::gui::RectTransform>();
        // Three pages of 300 make 900. Page k sits at 300 * k inside the content, so it is in view
        // when the content's x is -300 * k.
        crt->sizeDelta = {900, 200};
        for (int i = 0; i < 3; ++i) {
            eng::Object& p = fx.world->createObject("Page", &content);
            p.add<eng::gui::RectTransform>()->anchoredPosition = {300.0f * i, 0};
        }
        eng::Object& d = fx.world->createObject("Dots", &canvas);
        d.add<eng::gui::RectTransform>();
        dots = d.add<VTPageIndicator>();
        // Two separate sprites of equal size: the tests tell a selected dot from a plain one by
        // pointer, and the row's spacing is the same whichever is shown.
        dots->defaultState = sprite(20);
        dots->selectedState = sprite(20);
        dots->space = 10;
        // Kept inactive until content, direction and indicator are assigned, so the view never
        // wakes with them unset.
        v.setActive(false);
        view = v.add<VTPageView>();
        view->content = crt;
        view->vertical = false;
        view->pageIndicator = dots;
        view->movementType = eng::gui::MovementType::Unrestricted;
        v.setActive(true);
        // The entry holds the indicator's page at the moment of the event, which lets a test see
        // whether the dots had moved yet. The listeners capture this, so a Pages must stay where
        // it was constructed.
        view->onPageChange.AddListener(
            [this] { order.push_back("page" + std::to_string(dots->m_prevPage)); });
        view->onScrollOver.AddListener([this] { order.push_back("over"); });
        // Rectangles are laid out by hand here because with `settle` false a test calls Init
        // before any frame has run.
        canvas.get<eng::gui::Canvas>()->layout();
        if (settle) fx.frames();
    }
    static std::shared_ptr<eng::render::Sprite> sprite(float px) {
        auto s = std::make_shared<eng::render::Sprite>();
        s->rect = {0, 0, px, px};
        return s;
    }
    // A drag from x = 400 by dx pixels over `frames` frames.
    void swipe(float dx, int frames) {
        // Calls the drag handlers directly, without the input module. Each step is followed by one
        // frame, so `frames` sets the speed of the drag and must be at least 1 for it to move.
        eng::PointerEventData d;
        d.button = eng::PointerButton::Left;
        d.pressPosition = d.position = {400, 500};
        view->onBeginDrag(d);
        for (int i = 1; i <= frames; ++i) {
            // The product is a float, so the division keeps fractions: -60 over 9 frames moves
            // about 6.67 a step and ends at exactly 340.
            d.position = {400 + dx * i / frames, 500};
            view->onDrag(d);
            fx.frames();
        }
        // No frame runs after the release, so a caller can read the page that was chosen before
        // the content starts to settle.
        view->onEndDrag(d);
    }
    float x() const { return view->content.get()->anchoredPosition.x; }
};

TEST(VTPageView, SwipesAndSlowDragsChoosePages) {
    struct Case {
        float dx;
        int frames;
        int page;
    } cases[] = {
        {-60, 9, 1},    // a quick swipe left (0.15 s)
        {-120, 30, 0},  // 40 % slowly: settles back
        {-180, 30, 1},  // 60 % slowly: next page
        {60, 9, 0},     // quick swipe right at the first page: nothing before it
    };
    for (const Case& c : cases) {
        Pages p;
        p.swipe(c.dx, c.frames);
        // Read straight after the release, this is the decision itself; the position is checked
        // only after 120 frames, when the movement has ended.
        EXPECT_EQ(p.view->currentPage(), c.page) << c.dx << " in " << c.frames;
        p.fx.frames(120);
        // For page 0 the expected value is negative zero, which compares equal to zero.
        EXPECT_FLOAT_EQ(p.x(), -300.0f * c.page) << c.dx;
    }
}

TEST(VTPageView, LastPageSettlesBackAndEventsComeInOrder) {
    Pages p;
    p.view->GotoPage(2, false);
    // No frame has run since GotoPage: with false as second argument the content jumps at once
    // instead of gliding.
    EXPECT_EQ(p.x(), -600);
    p.order.clear();
    // This swipe is fast enough to turn a page, but nothing follows the last one, so the page
    // stays 2 and the content returns to -600.
    p.swipe(-60, 9);
    EXPECT_EQ(p.view->currentPage(), 2);
    p.fx.frames(120);
    EXPECT_FLOAT_EQ(p.x(), -600);

    Pages q;
    q.view->NextPage();
    q.fx.frames(120);
    // onPageChange fires before the indicator moves on; onScrollOver once on arrival.
    EXPECT_EQ(q.order, (std::vector<std::string>{"page0", "over"}));
    EXPECT_EQ(q.dots->m_prevPage, 1);
}

// Three dots of 20 and two gaps of 10 make a row 80 wide. Centres are 30 apart, so they fall at
// -30, 0 and 30 around the middle.
TEST(VTPageIndicator, BuildCentresTheRow) {
    Pages p;  // built three dots 20 wide, 10 apart
    ASSERT_EQ(p.dots->object().childCount(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(
            p.dots->object().child(i)->get<eng::gui::RectTransform>()->anchoredPosition.x,
            -30.0f + 30.0f * i);
    EXPECT_EQ(p.dots->object().child(0)->get<eng::gui::Image>()->sprite, p.dots->selectedState);
}

TEST(VTPageIndicator, AnInitBeforeTheFirstLateUpdateKeepsOneRowAndItsPage) {
    Pages p;  // the view initialised itself on its first late update
    p.view->Init(2);
    p.fx.frames(2);
    // A second Init must replace the row: appending would leave six dots.
    ASSERT_EQ(p.dots->object().childCount(), 3u);
    EXPECT_EQ(p.view->currentPage(), 2);
    EXPECT_EQ(p.dots->object().child(2)->get<eng::gui::Image>()->sprite, p.dots->selectedState);

    // A panel that sets its page before the view's first late update.
    Pages q(false);
    q.view->Init(1);
    // The view's own first-frame initialisation now comes after the caller's. It must neither add
    // a second row nor return to page 0.
    q.fx.frames(2);
    ASSERT_EQ(q.dots->object().childCount(), 3u);
    EXPECT_EQ(q.view->currentPage(), 1);
    EXPECT_FLOAT_EQ(q.x(), -300.0f);
}

TEST(VTLayoutSafeArea, ShrinksToTheSafeAreaInReferencePixels) {
    eng::registerEngineTypes();
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::screen::setSize({1080, 2340});
    // The area starts 80 above the bottom and is 2160 high, so it ends at 2240, 100 short of the
    // top. That gives the offsets 80 and -100 below.
    eng::screen::setSafeArea(eng::Rect{0, 80, 1080, 2340 - 80 - 100});
    eng::Object& o = fx.world->createObject("Safe");
    auto* rt = o.add<eng::gui::RectTransform>();
    // Anchors stretched to the full parent with no size delta, so both offsets start at zero and
    // afterwards hold nothing but the insets.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* safe = o.add<VTLayoutSafeArea>();
    // Without a director the scale is 1; the director's UIScale 0.5 halves these.
    safe->onGui();
    EXPECT_EQ(rt->offsetMin(), (eng::Vec2{0, 80}));
    EXPECT_EQ(rt->offsetMax(), (eng::Vec2{0, -100}));
    eng::screen::setSafeArea(std::nullopt);
    safe->onGui();
    EXPECT_EQ(rt->offsetMin(), (eng::Vec2{0, 0}));
    // NaN compares unequal to everything, itself included, so the check below fails if it ever
    // reaches the offsets.
    eng::screen::setSafeArea(eng::Rect{NAN, 0, 1, 1});
    safe->onGui();
    EXPECT_EQ(rt->offsetMin(), (eng::Vec2{0, 0}));  // not a number: left alone
    // Screen size and safe area are global, so they are set again here for the tests that run
    // later in the same process.
    eng::screen::setSafeArea(std::nullopt);
    eng::screen::setSize({640, 1136});
}

}  // namespace

namespace {

TEST(VTAnimatorCtrl, ClipEventsReachTheCallbacksWithTheClipName) {
    eng::registerEngineTypes();
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::Object& o = fx.world->createObject("Anim");
    auto* animator = o.add<eng::Animator>();
    auto* ctrl = o.add<VTAnimatorCtrl>();
    fx.frames();  // start: not auto-playing, so the player is off
    EXPECT_FALSE(animator->enabled());
    // Both callbacks write to one list, so the comparison covers their order as well as their
    // text.
    std::vector<std::string> seen;
    ctrl->onComplete = [&](const std::string& clip) { seen.push_back("complete " + clip); };
    ctrl->onEvent = [&](const std::string& clip, const std::string& ev) {
        seen.push_back(clip + " " + ev);
    };
    ctrl->Play("Open");  // no such state: the name is still remembered
    EXPECT_TRUE(animator->enabled());
    // The messages are sent by hand in place of a playing clip. Neither carries a clip name:
    // "Open" in the results comes from the last Play call.
    o.sendMessage("onVTEvent", std::string("Knock"));
    o.sendMessage("onVTAnimateComplete");
    EXPECT_EQ(seen, (std::vector<std::string>{"Open Knock", "complete Open"}));
    EXPECT_FALSE(animator->enabled());  // a clip that does not loop stops the player
}

}  // namespace
