// The sprite, shader and screen components and the small helpers.
#include "effects/hide_game_object_script.h"
#include "effects/j_cut_texture_com.h"
#include "effects/j_high_light_com.h"
#include "effects/j_loop_collider_valid.h"
#include "effects/j_set_nativa_size.h"
#include "effects/j_shader_uv.h"
#include "effects/j_sprite_gray.h"
#include "effects/long_text.h"
#include "effects/set_shader_time.h"
#include "effects/tesk_scale_sprite.h"
#include "effects/tesk_texture_sprite.h"
#include "effects/vt_vignette_component.h"
#include "effects_fixture.h"
#include "engine/core/screen.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/schedule/vt_schedule.h"

using eng::render::Material;
using eng::render::Sprite;
using eng::render::SpriteRenderer;
using eng::render::Texture;
namespace shaders = eng::render::shaders;

namespace {

// Wraps a plain white texture as one whole sprite. The pictures look alike, so tests tell them
// apart by pointer, not by pixels.
std::shared_ptr<Sprite> picture(const char* name, int w = 32, int h = 32) {
    return Sprite::whole(Texture::solid(w, h, eng::Color::white(), name), name);
}

// Makes an event with just the button filled in, to be handed straight to a component's handlers
// without a pointer system.
eng::PointerEventData press(eng::PointerButton b = eng::PointerButton::Left) {
    eng::PointerEventData d;
    d.button = b;
    return d;
}

// The scheduler is one instance shared by the whole process, so it is reset around each test;
// otherwise an entry left by one test could run in the next. The destructor body runs before the
// base class is torn down, so the reset happens while the world and its components still exist.
struct SpriteComponents : effectstest::EffectsFixture {
    SpriteComponents() { Vantor::VTSchedule::ResetSP(); }
    ~SpriteComponents() override { Vantor::VTSchedule::ResetSP(); }
    // A sprite whose object is inactive, so its components can be set up first.
    SpriteRenderer& sprite(const char* name) {
        eng::Object& o = make(name);
        o.setActive(false);
        auto* r = o.add<SpriteRenderer>();
        r->sprite = picture(name);
        return *r;
    }
    // Frames with the scheduler's pump (the director runs it in the late phase).
    void pumped(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            // One scheduler step of 1/60 s follows each world frame, which keeps scheduled delays
            // in line with frame counts.
            Vantor::VTSchedule::SP().Update(1.0f / 60);
        }
    }
    // A renderer without a material counts as not gray, so this can be called before any effect
    // has made one.
    static bool gray(const SpriteRenderer& r) {
        return r.material && r.material->isKeywordEnabled(shaders::kGrayKeyword);
    }
};

// Both components need a material on the same renderer. Whichever is added first, they must end up
// with one between them, or graying through one would not reach what is drawn.
TEST_F(SpriteComponents, EffectsOnOneRendererShareOneMaterialAndCopiesDriveTheirOwn) {
    for (bool grayFirst : {false, true}) {
        SCOPED_TRACE(grayFirst);
        SpriteRenderer& r = sprite(grayFirst ? "GrayFirst" : "PressFirst");
        // Just one of the two conditional adds below runs, before or after the pressable sprite.
        Tesk::JSpriteGray* grayer = nullptr;
        if (grayFirst) grayer = r.object().add<Tesk::JSpriteGray>();
        auto* press = r.object().add<Tesk::TeskScaleSprite>();
        if (!grayFirst) grayer = r.object().add<Tesk::JSpriteGray>();
        r.object().setActive(true);
        ASSERT_TRUE(r.material);
        EXPECT_EQ(grayer->mMaterial, r.material);  // one material, not one each
        press->interactable(false);
        EXPECT_TRUE(gray(r));
        press->interactable(true);
        EXPECT_FALSE(gray(r));
        grayer->IsGray(true);  // the other component reaches what is drawn too
        EXPECT_TRUE(gray(r));

        // Copied while the source is gray. A material shared with the copy would let the
        // IsGray(false) below clear the source too.
        eng::Object* copy = world().instantiate(r.object());
        ASSERT_TRUE(copy);
        auto* cr = copy->get<SpriteRenderer>();
        auto* cg = copy->get<Tesk::JSpriteGray>();
        ASSERT_TRUE(cr && cg && cr->material);
        EXPECT_NE(cr->material, r.material);
        // The copied component must refer to its own renderer's material, not still to the one it
        // was copied with.
        EXPECT_EQ(cg->mMaterial, cr->material);
        cg->IsGray(false);
        EXPECT_FALSE(gray(*cr));
        EXPECT_TRUE(gray(r));  // the original is untouched
    }
}

// Only a left press on an interactable sprite counts. The other two cases must leave the scale
// alone and call no listener, and the sprite is gray exactly when it is not interactable.
TEST_F(SpriteComponents, PressableSpriteShrinksReportsAndIgnoresWhatItShould) {
    SpriteRenderer& r = sprite("Button");
    auto* b = r.object().add<Tesk::TeskScaleSprite>();
    r.object().setActive(true);
    int downs = 0, ups = 0, clicks = 0;
    b->pointDwon.AddListener([&] { ++downs; });
    b->pointUp.AddListener([&] { ++ups; });
    b->onClick.AddListener([&] { ++clicks; });
    struct Case {
        eng::PointerButton button;
        bool interactable;
        int calls;
    } cases[] = {{eng::PointerButton::Left, true, 1},
                 {eng::PointerButton::Right, true, 0},
                 {eng::PointerButton::Left, false, 0}};
    for (auto& c : cases) {
        // Packs the case into one number for the failure message: the last digit is the
        // interactable flag, the rest the button.
        SCOPED_TRACE(static_cast<int>(c.button) * 10 + c.interactable);
        downs = ups = clicks = 0;
        b->interactable(c.interactable);
        EXPECT_EQ(gray(r), !c.interactable);
        auto d = press(c.button);
        b->onPointerDown(d);
        // A press that counts shrinks the sprite to 0.95; the release brings it back to 1 before
        // the click is checked.
        EXPECT_FLOAT_EQ(r.object().transform().localScale().x, c.calls ? 0.95f : 1);
        b->onPointerUp(d);
        b->onPointerClick(d);
        EXPECT_FLOAT_EQ(r.object().transform().localScale().x, 1);
        // Down, up and click each report once or not at all, so the sum is 3 or 0.
        EXPECT_EQ(downs + ups + clicks, 3 * c.calls);
    }
}

TEST_F(SpriteComponents, LongPressFiresAfterItsDelayUntilTheSpriteStopsBeingPressable) {
    SpriteRenderer& r = sprite("Button");
    auto* b = r.object().add<Tesk::TeskScaleSprite>();
    // Set while the object is still inactive, so the component wakes with long presses on.
    b->m_isLongPress = true;
    r.object().setActive(true);
    int longs = 0;
    b->onLongPress.AddListener([&] { ++longs; });
    auto d = press();
    b->onPointerDown(d);
    // 25 frames are 0.42 s, short of the 0.5 s delay; the ten after them make 0.58 s and pass it.
    pumped(25);
    EXPECT_EQ(longs, 0);  // not before 0.5 s
    pumped(10);
    EXPECT_GT(longs, 0);
    b->interactable(false);
    // The number of calls so far is not fixed, so it is saved and compared instead of being tested
    // against a set count.
    const int before = longs;
    pumped(10);
    EXPECT_EQ(longs, before);
    // Turning interaction off during a press also ends the press: the held flag clears and the
    // scale returns to 1 without a release event.
    EXPECT_FALSE(b->m_isDown);
    EXPECT_FLOAT_EQ(r.object().transform().localScale().x, 1);
    // Hidden while held: no more, and the entry is gone.
    b->interactable(true);
    b->onPointerDown(d);
    r.object().setActive(false);
    // 40 frames, 0.67 s, are longer than the delay, so an entry left in the scheduler would have
    // fired by now.
    pumped(40);
    EXPECT_EQ(longs, before);
}

TEST_F(SpriteComponents, SwappingSpriteShowsItsPressedPictureOnlyWhilePressed) {
    SpriteRenderer& r = sprite("Lever");
    auto* t = r.object().add<Tesk::TeskTextureSprite>();
    t->sSp = picture("pressed");
    r.object().setActive(true);
    // Holds the first sprite, so that the release can be checked to bring back the very same
    // object.
    const auto original = r.sprite;
    // A right press must not swap the picture.
    auto right = press(eng::PointerButton::Right);
    t->onPointerDown(right);
    EXPECT_EQ(r.sprite, original);
    auto d = press();
    t->onPointerDown(d);
    EXPECT_EQ(r.sprite, t->sSp);
    t->onPointerUp(d);
    EXPECT_EQ(r.sprite, original);
}

TEST_F(SpriteComponents, FrameAnimationAdvancesAfterItsDelayAndWaitsAgainWhenHidden) {
    SpriteRenderer& r = sprite("Rain");
    auto* a = r.object().add<Tesk::JCutTextureCom_Sp>();
    a->spArray = {picture("f0"), picture("f1"), picture("f2")};
    // At 60 frames a second the delay is 12 frames and the interval 6.
    a->delayTime = 0.2f;
    a->intervalTime = 0.1f;
    r.object().setActive(true);
    frames(6);  // 0.1 s into the delay
    r.object().setActive(false);
    r.object().setActive(true);  // the delay starts over
    // Eleven frames after being shown again the delay is not over. Had the six earlier frames
    // counted, it would have been 17 and the animation already running.
    frames(11);
    EXPECT_FALSE(a->mIsRun);
    // Now 13 frames since it was shown, one past the delay.
    frames(2);
    EXPECT_TRUE(a->mIsRun);
    std::vector<int> shown;
    // Notes each change of index instead of counting frames, so the exact frame of a change does
    // not matter. Four changes take about 24 frames; the limit of 40 ends the loop if the
    // animation stalls.
    for (int i = 0; i < 40 && shown.size() < 4; ++i) {
        const int before = a->mIndex;
        frames(1);
        if (a->mIndex != before) shown.push_back(a->mIndex);
    }
    // After the last picture the index wraps from 2 to 0.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(r.sprite, a->spArray[1]);

    SpriteRenderer& e = sprite("Empty");
    auto* none = e.object().add<Tesk::JCutTextureCom_Sp>();
    e.object().setActive(true);
    // With no pictures the index must stay at 0, however long the component runs.
    frames(30);
    EXPECT_EQ(none->mIndex, 0);
}

// Forces the fill from the late phase, after the fill's own update.
struct LateForcer : eng::Component {
    // Not owned; the test points it at a fill on the same object.
    Tesk::JCutUv_Sp* fill = nullptr;
    // Set by the test to ask for one forced amount; the next late update clears it.
    bool once = false;
    void lateUpdate() override {
        if (once && fill) fill->ForceSetAmount(0);
        once = false;
    }
};

// A forced amount is written over the usual one and must be drawn exactly once, whether it is set
// before or after the fill's own update in a frame. The two halves of the test cover these two
// moments.
TEST_F(SpriteComponents, FillSharesItsShaderAndAForcedAmountShowsForOneFrame) {
    SpriteRenderer& r = sprite("Line");
    auto* f = r.object().add<Tesk::JCutUv_Sp>();
    f->mIsV = true;
    auto* late = r.object().add<LateForcer>();
    late->fill = f;
    r.object().setActive(true);
    ASSERT_TRUE(r.material);
    // The smooth fill, used unless isSmooth is cleared, takes the alpha shader; the hard one at
    // the end takes the plain cut shader.
    EXPECT_EQ(r.material->shader(), shaders::kCutUvAlpha);
    EXPECT_TRUE(r.material->isKeywordEnabled(shaders::kMathV));
    EXPECT_FALSE(r.material->isKeywordEnabled(shaders::kMathH));
    frames(1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 1);
    // Between frames: the next frame draws it, the one after does not.
    f->ForceSetAmount(0);
    // The fill's own update runs within this frame and must leave the forced 0 in place.
    frames(1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 0);
    frames(1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 1);
    // After the fill's update: drawn that frame only.
    late->once = true;
    // Here the update has already run when the late phase forces 0. Holding the value through the
    // next update, as in the case above, would show it one frame too long.
    frames(1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 0);
    frames(1);
    EXPECT_FLOAT_EQ(r.material->getFloat("_FillAmount"), 1);

    SpriteRenderer& h = sprite("Hard");
    auto* hard = h.object().add<Tesk::JCutUv_Sp>();
    hard->isSmooth = false;
    hard->fillAmount = 0.25f;
    h.object().setActive(true);
    // Shader and amount are in place as soon as the object is active; no frame has run yet.
    EXPECT_EQ(h.material->shader(), shaders::kCutUv);
    EXPECT_FLOAT_EQ(h.material->getFloat("_FillAmount"), 0.25f);
}

// The wave, its mesh form and the highlight set shader and parameters on activation, before a
// first frame.
TEST_F(SpriteComponents, WaveHighlightAndShaderTimeSetTheirParameters) {
    SpriteRenderer& r = sprite("Flame");
    // Because it wakes before the wave sets up the material, its RunFunc must reach the material
    // that is drawn now.
    auto* time = r.object().add<Tesk::SetShaderTime>();  // woken before the wave
    auto* wave = r.object().add<Tesk::JMoveUvMath_Sp>();
    wave->mRange = 0.02f;
    wave->mRound = 2;
    wave->mIsH = true;
    r.object().setActive(true);
    ASSERT_TRUE(r.material);
    EXPECT_EQ(r.material->shader(), shaders::kSin);
    EXPECT_FLOAT_EQ(r.material->getFloat("_Range"), 0.02f);
    EXPECT_FLOAT_EQ(r.material->getFloat("_Round"), 2);
    EXPECT_TRUE(r.material->isKeywordEnabled(shaders::kMathH));
    frames(30);
    time->RunFunc();
    // 30 frames are 0.5 s. The fallback of -1 makes a parameter that was never set fail the check.
    EXPECT_NEAR(r.material->getFloat("_CustomTime", -1), 0.5f, 1e-4);

    eng::Object& m = make("Window");
    m.setActive(false);
    auto* mesh = m.add<eng::render::MeshRenderer>();
    auto* mw = m.add<Tesk::JMoveUvMath_Mesh>();
    // The mesh form carries its own texture, which the renderer must then draw.
    mw->texture = Texture::solid(8, 8, eng::Color::white(), "rain");
    mw->mIsV = true;
    m.setActive(true);
    ASSERT_TRUE(mesh->material);
    EXPECT_EQ(mesh->material->shader(), shaders::kSin);
    EXPECT_EQ(mesh->drawnTexture(), mw->texture.get());
    EXPECT_TRUE(mesh->material->isKeywordEnabled(shaders::kMathV));

    SpriteRenderer& l = sprite("Letter");
    l.object().add<Tesk::JHighLightCom>();
    l.object().setActive(true);
    EXPECT_EQ(l.material->shader(), shaders::kScreenColour);
    EXPECT_FLOAT_EQ(l.material->getFloat("_Luminance"), 2);
}

TEST_F(SpriteComponents, VignetteFollowsItsWorldPointAndClampsItsIntensity) {
    eng::screen::setSize({640, 1136});
    world().addSystem<eng::render::RenderSystem>(eng::render::makeNullBackend());
    eng::Object& camObj = make("Main Camera", {8.55f, 0, -10});
    auto* cam = camObj.add<eng::render::Camera>();
    // The size is half the view's height, so the view is 11.36 units tall. A point 2.84 above the
    // middle is 0.25 of that, and 0.5 - 0.25 gives the y expected below; x equals the camera's and
    // stays at 0.5.
    cam->orthographicSize = 5.68f;
    auto* v = camObj.add<Tesk::VTVignetteComponent>();
    v->CenterPos({8.55f, 2.84f});  // a quarter of the screen up from the middle
    frames(2);
    ASSERT_TRUE(cam->postEffect);
    EXPECT_EQ(cam->postEffect->shader(), shaders::kVignette);
    const auto c = cam->postEffect->getVector("_Vignette_Center");
    EXPECT_NEAR(c.x, 0.5f, 1e-4);
    EXPECT_NEAR(c.y, 0.25f, 1e-4);  // screen fractions, y down
    // Intensity is held between -0.01 and 1.5; a value inside the range passes unchanged. The last
    // case leaves 0.4 set for the check on the material.
    struct Case {
        float in, out;
    } cases[] = {{2, 1.5f}, {-1, -0.01f}, {0.4f, 0.4f}};
    for (auto& k : cases) {
        v->Intensity(k.in);
        EXPECT_FLOAT_EQ(v->Intensity(), k.out);
    }
    // The getter answers at once, while the material is read after a frame has run.
    frames(1);
    EXPECT_FLOAT_EQ(cam->postEffect->getVector("_Vignette_Settings").x, 0.4f);
    // Disabling takes the effect off the camera, so the picture is drawn without it, and enabling
    // puts it back.
    v->setEnabled(false);
    EXPECT_FALSE(cam->postEffect);
    v->setEnabled(true);
    EXPECT_TRUE(cam->postEffect);
}

TEST_F(SpriteComponents, SmallHelpers) {
    // Needs no world: validAt works from the offset and radius alone. The first point is 0.28 from
    // the centre, inside 0.5; the second is exactly 0.5 away; the third 2.
    Tesk::JLoopColliderValid dead;
    dead.offset = {1, 1, 0};
    dead.invalidRadius = 0.5f;
    EXPECT_FALSE(dead.validAt({1.2f, 1.2f}));  // inside: the tap passes through
    EXPECT_TRUE(dead.validAt({1.5f, 1}));      // on the edge counts as outside
    EXPECT_TRUE(dead.validAt({-1, 1}));

    eng::Object& hidden = make("Guide");
    hidden.add<Tesk::HideGameObjectScript>();
    // The object starts active and has to be hidden within its first frame.
    frames(1);
    EXPECT_FALSE(hidden.activeSelf());

    eng::Object& img = make("Lock");
    img.add<eng::gui::RectTransform>();
    auto* image = img.add<eng::gui::Image>();
    // The rect must take the picture's own size. Unequal sides would show up a swap of width and
    // height.
    image->sprite = picture("lock", 40, 30);
    img.add<Tesk::JSetNativaSize>();
    frames(3);
    EXPECT_EQ(img.get<eng::gui::RectTransform>()->sizeDelta, (eng::Vec2{40, 30}));
}

TEST(LongTextSplit, PiecesOfWholeCharacters) {
    using Tesk::LongText;
    // 1003 / 5 is 200 with 3 left over, and the last piece takes the rest: 203.
    const auto p = LongText::Split(std::string(1003, 'a'), 5);
    ASSERT_EQ(p.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[static_cast<size_t>(i)].size(), 200u);
    EXPECT_EQ(p[4].size(), 203u);
    // Three-byte characters are never cut in the middle.
    const auto cjk = LongText::Split("灯塔的灯亮了吗", 3);
    // Lengths count characters, not bytes: 7 / 3 gives 2 to each piece, and the last one gets the
    // extra character.
    EXPECT_EQ(cjk, (std::vector<std::string>{"灯塔", "的灯", "亮了吗"}));
    EXPECT_TRUE(LongText::Split("abc", 0).empty());
    // Empty text still gives as many pieces as asked for, each empty, while a count of zero gives
    // no pieces at all.
    EXPECT_EQ(LongText::Split("", 2), (std::vector<std::string>{"", ""}));
}

TEST_F(SpriteComponents, LongTextCopiesItsObjectPerPieceThenGoes) {
    w.content.write("Texts/story.txt", "one two three four five six");
    eng::Object& parent = make("Page");
    eng::Object& o = make("Story");
    o.setParent(&parent);
    // Inactive until the file name and piece count are set, since the component splits the text
    // once it runs.
    o.setActive(false);
    o.add<eng::gui::RectTransform>();
    o.add<eng::gui::Text>();
    auto* lt = o.add<Tesk::LongText>();
    // The name leaves out the .txt ending of the file written above.
    lt->txtFile = "Texts/story";
    lt->TextNum = 3;
    o.setActive(true);
    frames(2);
    // The original goes once its copies stand beside it under the same parent, named cloneTxt and
    // the piece's index.
    EXPECT_FALSE(world().find("Page/Story"));
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        eng::Object* c = world().find("Page/cloneTxt" + std::to_string(i));
        ASSERT_TRUE(c) << i;
        // A copy brings the LongText component along; left enabled, it would split its own text
        // again.
        EXPECT_FALSE(c->get<Tesk::LongText>()->enabled());
        joined += c->get<eng::gui::Text>()->text;
    }
    // Joining the pieces in index order gives the whole text back, so no character was lost,
    // repeated or moved.
    EXPECT_EQ(joined, "one two three four five six");

    testkit::LogCapture log;
    eng::Object& bad = make("Broken");
    // A file that cannot be found still removes the object, and the message names both the object
    // and the path.
    bad.add<Tesk::LongText>()->txtFile = "Texts/none";
    frames(2);
    EXPECT_FALSE(world().find("Broken"));
    EXPECT_TRUE(log.contains("Broken: LongText 'Texts/none'"));
}

}  // namespace

#include "ui/vt_world.h"

namespace {

// Taps inside the dead zone reach what lies behind; outside it the object
// takes them, for fingers (whose place the mouse position never follows).
TEST(JLoopColliderValidTaps, TheDeadZonePassesFingerTapsThrough) {
    Vantor::VTWorld w;
    eng::Object& back = w.box("Back", {0, 0}, {4, 4});
    w.record(back);
    eng::Object& lid = w.box("Lid", {0, 0}, {3, 3});
    // In front of the back box, the lid would take each tap where they overlap if it had no dead
    // zone.
    lid.transform().setPosition({0, 0, -1});  // nearer the camera
    w.record(lid);
    auto* dead = lid.add<Tesk::JLoopColliderValid>();
    dead->invalidRadius = 0.8f;
    // This point is about 0.22 from the lid's middle, inside the radius of 0.8, so the tap goes on
    // to the box behind.
    w.tap(pointer_test::PointerWorld::px({0.2f, 0.1f}));
    EXPECT_TRUE(w.log.has("Back:click")) << w.log.joined();
    EXPECT_FALSE(w.log.has("Lid:click")) << w.log.joined();
    // Cleared so that the last check sees the second tap alone.
    w.log.lines.clear();
    w.frames(30);
    // At 1.2 the tap is outside the dead zone but still on the lid, which reaches 1.5 from its
    // middle.
    w.tap(pointer_test::PointerWorld::px({1.2f, 0}));
    EXPECT_TRUE(w.log.has("Lid:click")) << w.log.joined();
}

}  // namespace
