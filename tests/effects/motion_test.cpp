// The motion components: curve flights, slide-ins, bobbing, shakes, zooms.
#include <cmath>

#include "effects/bezier.h"
#include "effects/camera_move_size.h"
#include "effects/effect_random.h"
#include "effects/item_move_com.h"
#include "effects/move_to_target_by_curve.h"
#include "effects/object_float.h"
#include "effects/shake_com.h"
#include "effects_fixture.h"
#include "engine/core/json.h"
#include "engine/core/project_settings.h"
#include "engine/fsm/fsm.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using effectstest::dist;
using eng::Vec3;
using Tesk::Utils::GetBersaier2;

namespace {

// The arguments are step count, start, end and control point. Both ends are sampled, so 20 steps
// give 21 points. A count of zero or less gives no curve, just the target.
TEST(Bezier, SampleCountsAndEnds) {
    struct Case {
        int count;
        size_t points;
    } cases[] = {{20, 21}, {50, 52}, {1, 2}, {0, 1}, {-3, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto p = GetBersaier2(c.count, nullptr, {0, 0, 5}, {4, 0, 7}, {2, 2, 0});
        ASSERT_EQ(p.size(), c.points);         // 50 gains one sample by single-precision rounding
        EXPECT_EQ(p.back(), (Vec3{4, 0, 7}));  // the target itself, with its z
        if (c.count > 0) {
            EXPECT_EQ(p.front(), (Vec3{0, 0, 0}));  // z forced to 0
        }
    }
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 2 + 0.25 * 4 = 2 and y = 0.5 * 2
    // = 1.
    auto p = GetBersaier2(2, nullptr, {0, 0, 0}, {4, 0, 0}, {2, 2, 0});
    EXPECT_NEAR(p[1].x, 2, 1e-5);  // t = 0.5: a quarter, half and a quarter
    EXPECT_NEAR(p[1].y, 1, 1e-5);
}

// Adds a ready-made curve flight to the effects fixture. The tests below turn seconds into frames
// at 60 a second: a delay of 0.5 s is 30 frames.
struct Motion : effectstest::EffectsFixture {
    // A flight from the origin to (3, 0) through (1.5, 2), with a machine
    // that has the arrival state.
    Tesk::MoveToTargetByCurve& flight(bool withMachine = true) {
        make("Target", {3, 0, 0});
        make("Control", {1.5f, 2, 0});
        eng::Object& item = make("Item");
        // Kept inactive while it is built, because enabling starts the flight and would read the
        // fields before they are set.
        item.setActive(false);
        if (withMachine) {
            auto f = std::make_unique<eng::Fsm>();
            f->setDefinition(eng::FsmDefinition::fromJson(
                eng::Json::parse(R"({"start": "S_Idle", "states": {"S_Idle": {}, "S_End": {}}})")));
            item.addComponent(std::move(f));
        }
        auto* c = item.add<Tesk::MoveToTargetByCurve>();
        c->mTargetTrans = world().find("Target");
        c->controlTrans = world().find("Control");
        c->speed = 30;
        c->mTargetScale = 0.3f;
        return *c;
    }
    // Steps one frame at a time until the flight clears isRun. The cap of 600 frames, 10 s, makes
    // a flight that never arrives fail instead of hanging. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void flyToEnd(Tesk::MoveToTargetByCurve& c) {
        for (int i = 0; i < 600 && c.isRun; ++i) frames(1);
        ASSERT_FALSE(c.isRun);
    }
};

TEST_F(Motion, CurveFlightShrinksOnTheWayAndReportsItsArrival) {
    auto& c = flight();
    c.object().setActive(true);  // enabling starts it
    EXPECT_TRUE(c.isRun);
    ASSERT_EQ(c.pointsList.size(), 21u);
    // The shrink from 1 to mTargetScale, 1 - 0.3 = 0.7, is shared out over the 21 samples, about
    // 0.033 each.
    EXPECT_NEAR(c.mOffsetScale, 0.7f / 21, 1e-6);
    flyToEnd(c);
    // The flight may stop just short of the target, so the distance is checked with a tolerance
    // instead of for equality.
    EXPECT_LT(dist(c.transform().localPosition(), {3, 0, 0}), 0.011f);
    // 20 shrink steps of 0.7 / 21: one third is left.
    EXPECT_NEAR(c.transform().localScale().x, 1.0f / 3, 1e-4);
    // The machine began in the empty S_Idle, and nothing in its definition leads out of it, so
    // S_End can only come from the flight's report.
    EXPECT_EQ(c.object().get<eng::Fsm>()->activeStateName(), "S_End");
}

// A start after StopFunc must reset both the path index and the scale.
TEST_F(Motion, ASecondStartFliesTheWholePathAgain) {
    auto& c = flight();
    c.object().setActive(true);
    flyToEnd(c);
    c.StopFunc();  // back where it started, its scale too
    EXPECT_EQ(c.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(c.transform().localScale().x, 1);
    c.StartFunc();
    EXPECT_EQ(c.index, 0);  // it used to go on from past the end of the path
    frames(1);
    EXPECT_TRUE(c.isRun);
    flyToEnd(c);
    // Proves the shrink began from 1 again. Going on from one third, another 20 steps would have
    // taken off 2/3 more and ended at -1/3.
    EXPECT_NEAR(c.transform().localScale().x, 1.0f / 3, 1e-4);
}

TEST_F(Motion, FlightsWithoutMachineTargetOrSamplesEndQuietly) {
    testkit::LogCapture log;
    auto& c = flight(false);
    // Zero steps make the sampler return a single point, so the item heads straight for the target
    // without a curve.
    c.mContrlPoints = 0;  // the target alone
    c.object().setActive(true);
    ASSERT_EQ(c.pointsList.size(), 1u);
    flyToEnd(c);
    EXPECT_LT(dist(c.transform().localPosition(), {3, 0, 0}), 0.011f);
    // Counted before the target is cleared, because the next start is meant to log a message.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0u);

    c.mTargetTrans.reset();
    // Without a target the start is refused: isRun stays false and the log says why.
    c.StartFunc();
    EXPECT_FALSE(c.isRun);
    EXPECT_TRUE(log.contains("has no target"));
}

// With a range of 0.4 the end moves by 0.2 to 0.4, half the range up to all of it, by the same
// signed amount on x and y. The item stays inactive here; StartFunc rebuilds the path when called
// directly.
TEST_F(Motion, OffsetsSpreadEndAndControlDiagonallyAndRepeatFromTheSeed) {
    auto& c = flight();
    c.mOffsetRange = 0.4f;
    std::vector<Vec3> ends;
    for (int run = 0; run < 2; ++run) {
        // Seeding again before each run replays the same random sequence, so the six ends of the
        // second run must equal those of the first exactly.
        Tesk::EffectRandom::Seed(7);
        for (int i = 0; i < 6; ++i) {
            c.StartFunc();
            const Vec3 d = c.pointsList.back() - Vec3{3, 0, 0};
            EXPECT_FLOAT_EQ(d.x, d.y);  // one sign for both axes
            EXPECT_GE(std::abs(d.x), 0.2f);
            EXPECT_LE(std::abs(d.x), 0.4f);
            if (run == 0) {
                ends.push_back(c.pointsList.back());
            } else {
                EXPECT_EQ(c.pointsList.back(), ends[static_cast<size_t>(i)]);
            }
        }
    }
    // A zero range switches the offset off, and the path ends on the target itself.
    c.mOffsetRange = 0;
    c.StartFunc();
    EXPECT_EQ(c.pointsList.back(), (Vec3{3, 0, 0}));
}

TEST_F(Motion, SlideInWaitsItsDelayThenOvershootsAndFadesIn) {
    eng::Object& o = make("Item", {0, -1, 0});
    // Inactive until the delay and duration are set, so that the slide wakes with these values.
    o.setActive(false);
    auto* sp = o.add<eng::render::SpriteRenderer>();
    auto* m = o.add<Tesk::ItemMoveCom>();
    m->targetPos = {0, 1, 0};
    m->delayTime = 0.5f;
    m->roundTime = 0.5f;
    o.setActive(true);
    // Two frames are well inside the delay of 30, so the item must still be invisible and at its
    // start.
    frames(2);
    EXPECT_FLOAT_EQ(sp->color.a, 0);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, -1);
    frames(30);  // past the delay and into the slide
    float highest = -1;
    // The highest point is gathered frame by frame, since the final position alone would not show
    // an overshoot. These 60 frames also outlast what remains of the 0.5 s slide.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, o.transform().localPosition().y);
    }
    EXPECT_GT(highest, 1.01f);  // out-back passes the target and settles
    EXPECT_NEAR(o.transform().localPosition().y, 1, 1e-4);
    EXPECT_FLOAT_EQ(sp->color.a, 1);
}

TEST_F(Motion, FloatingBobsAboutItsStartOnAPerFramePhase) {
    eng::Object& o = make("Buoy", {2, 1, 0.5f});
    auto* f = o.add<Tesk::ObjectFloat>();
    f->mRange = 0.2f;
    frames(1);  // bobbing from the first frame
    EXPECT_TRUE(f->mIsRuning);
    // The phase grows by 0.03 a frame whatever the frame time, so after one frame y = 1 +
    // sin(0.03) * 0.2, about 1.006.
    EXPECT_NEAR(o.transform().localPosition().y, 1 + std::sin(0.03f) * 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(o.transform().localPosition().z, 0.5f);
    frames(208);  // 2π / 0.03 ≈ 209 frames a period
    // After 209 frames the phase is 6.27, a little short of 2π, which leaves y about 0.003 below
    // the start and inside the tolerance.
    EXPECT_NEAR(o.transform().localPosition().y, 1, 0.01f);

    eng::Object& late = make("Late");
    late.setActive(false);
    auto* g = late.add<Tesk::ObjectFloat>();
    // The delay is 30 frames: after 20 the bobbing has not begun, after 40 it has.
    g->mDelayTime = 0.5f;
    late.setActive(true);
    frames(20);
    EXPECT_FALSE(g->mIsRuning);
    frames(20);
    EXPECT_TRUE(g->mIsRuning);
}

// Runs once per direction. The vertical shake must leave x alone, while y has to move in both
// cases.
TEST_F(Motion, PositionShakesStayOnTheirAxesAndEndWhereTheyStarted) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal);
        eng::Object& o = make("Shaken", {1, 2, 0});
        auto* s = o.add<Tesk::JShakeCom_Pos>();
        s->isHorizontal = horizontal;
        s->isAmountLess = true;
        frames(1);
        s->RunFunc();
        bool movedY = false;
        for (int i = 0; i < 10; ++i) {
            frames(1);
            if (!horizontal) {
                EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1);
            }
            // Collected over ten frames, because a single frame may happen to catch the object at
            // its rest height.
            movedY |= o.transform().localPosition().y != 2;
        }
        EXPECT_TRUE(movedY);
        frames(20);  // past 0.3 s
        EXPECT_FALSE(s->mIsRun);
        EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 0}));
        // Removes this pass's object before the next pass makes another of the same name.
        world().destroyNow(o);
    }
}

// RunFunc resumes from the time already run, ReRunFunc starts again from zero, and deactivating
// the object ends the shake and restores its place.
TEST_F(Motion, RunGoesOnReRunStartsAgainAndADisablePutsItBack) {
    eng::Object& o = make("Shaken", {0, 0, 0});
    auto* s = o.add<Tesk::ShakeCom>();
    s->RunFunc();  // before its first frame: the rest is where it stands
    frames(6);
    // Six frames of 1/60 s make 0.1 s, so the frame in which the shake starts is counted.
    EXPECT_NEAR(s->mRunTime, 0.1f, 1e-4);  // the start frame shakes too
    // Clearing the flag directly leaves mRunTime alone, so the next RunFunc carries on and one
    // more frame makes 7/60.
    s->mIsRun = false;                     // stopped half-way by nothing else
    s->RunFunc();
    frames(1);
    EXPECT_NEAR(s->mRunTime, 7.0f / 60, 1e-4);
    s->ReRunFunc();
    EXPECT_FLOAT_EQ(s->mRunTime, 0);
    frames(3);
    o.setActive(false);  // cut short
    EXPECT_FALSE(s->mIsRun);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(Motion, LoopingRotationShakesUntilStoppedAndRestartsWhenShown) {
    eng::Object& o = make("Bell");
    // A rest angle other than zero tells going back to rest apart from a plain reset to zero.
    o.transform().setLocalRotation({0, 0, 10});
    auto* s = o.add<Tesk::JShakeCom_Rotate>();
    // A looping shake needs no RunFunc; it starts by itself once the object runs.
    s->isLoop = true;
    s->shakeAmount = 5;
    frames(120);  // 2 s, far past shakeTime
    EXPECT_TRUE(s->mIsRun);
    const Vec3 r = o.transform().localRotation();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_NE(r.z, 10);
    o.setActive(false);
    EXPECT_EQ(o.transform().localRotation(), (Vec3{0, 0, 10}));
    // Enabling restarts the loop at once, so the flag is checked before a frame has passed.
    o.setActive(true);
    EXPECT_TRUE(s->mIsRun);
    // InitFunc stops a running shake and puts the rotation back as well, with the object still
    // active.
    s->InitFunc();
    EXPECT_FALSE(s->mIsRun);
    EXPECT_EQ(o.transform().localRotation(), (Vec3{0, 0, 10}));
    // Any other axis value moves nothing.
    s->rotateAxis = static_cast<Tesk::RotateAxis>(7);
    s->ReRunFunc();
    frames(5);
    EXPECT_EQ(o.transform().localRotation(), (Vec3{0, 0, 10}));
}

// The way back must be recorded when the zoom begins, not when the component starts, since the
// camera moves between the two.
TEST_F(Motion, ZoomGoesToItsPointAndBackToWhereTheCameraStoodWhenItBegan) {
    eng::Object& camObj = make("Main Camera", {0, 0, -10});
    auto* cam = camObj.add<eng::render::Camera>();
    cam->orthographicSize = 5.68f;
    auto* z = camObj.add<Tesk::Camera_Move_Size>();
    z->cameraSize = 2;
    z->pos = {9, 1, -10};
    z->time = 0.5f;
    // Lets the component start while the camera is at x = 0. A return point taken here would bring
    // it back to 0 instead of 8.55.
    frames(1);
    // The player went on to the second stage before zooming.
    camObj.transform().setLocalPosition({8.55f, 0, -10});
    z->ReAnimFunc();  // nothing to go back from: it stays
    frames(2);
    EXPECT_EQ(camObj.transform().localPosition(), (Vec3{8.55f, 0, -10}));
    z->AnimFunc();
    // The move lasts 0.5 s, 30 frames; 40 carry it past its end, so exact values can be compared.
    frames(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    EXPECT_EQ(camObj.transform().localPosition(), (Vec3{9, 1, -10}));
    // Were this second call to record the current place, the zoomed view would become the return
    // point and the camera would never get back.
    z->AnimFunc();  // again while zoomed: the way back is kept
    frames(40);
    z->ReAnimFunc();
    // 15 frames are about half of the way back, so the size must lie strictly between the two
    // ends.
    frames(15);
    EXPECT_GT(cam->orthographicSize, 2);
    EXPECT_LT(cam->orthographicSize, 5.68f);
    frames(25);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.68f);
    EXPECT_EQ(camObj.transform().localPosition(), (Vec3{8.55f, 0, -10}));
    EXPECT_FALSE(z->zoomed());
}

}  // namespace

namespace {

// The flight as effects/README.md shows a room writing it: shown by the
// room, it flies and its own machine takes the "S_End" it reports.
TEST_F(Motion, AFlightWrittenInASceneFliesWhenShownAndReportsToItsMachine) {
    // The components name their targets by full path from the root object. The flight starts
    // inactive, and entering S_End runs a SetActive action that hides it.
    w.content.write("Scenes/S.json", R"({"objects": [{"name": "Level", "children": [
      {"name": "Stage1", "children": [
        {"name": "BagPoint", "transform": {"position": [-2, -4, 0]}},
        {"name": "FlightBend", "transform": {"position": [1, 1, 0]}},
        {"name": "CompassFlight", "active": false, "transform": {"position": [0.4, -1.0, 0]},
         "components": [
          {"type": "MoveToTargetByCurve", "speed": 9, "mTargetTrans": "Level/Stage1/BagPoint",
           "controlTrans": "Level/Stage1/FlightBend", "mTargetScale": 0.4},
          {"type": "Fsm", "machine": {"start": "S_Fly", "states": {"S_Fly": {},
           "S_End": {"actions": [{"type": "SetActive", "active": false}]}}}}]}]}]}]})");
    // Loads the fixture's project settings into the world. Their scene list maps the name S to
    // Scenes/S, the file just written.
    world().setSettings(eng::ProjectSettings::load(w.content.path() / "ProjectSettings.json"));
    ASSERT_TRUE(world().loadScene("S"));
    frames(1);
    eng::Object* stage = world().find("Level/Stage1");
    ASSERT_TRUE(stage);
    eng::Object* o = stage->findChild("CompassFlight");  // hidden until the room shows it
    ASSERT_TRUE(o);
    o->setActive(true);
    auto* c = o->get<Tesk::MoveToTargetByCurve>();
    ASSERT_TRUE(c->isRun);
    // The item hides itself on arrival, so turning inactive is what ends the wait; the limit is
    // 300 frames, or 5 s.
    for (int i = 0; i < 300 && o->activeSelf(); ++i) frames(1);
    EXPECT_FALSE(o->activeSelf());
    // A hidden object keeps its machine state and position, so both can still be read here.
    EXPECT_EQ(o->get<eng::Fsm>()->activeStateName(), "S_End");
    EXPECT_LT(dist(o->transform().localPosition(), {-2, -4, 0}), 0.011f);
}

}  // namespace
