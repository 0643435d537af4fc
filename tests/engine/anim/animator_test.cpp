/*
 * Checks how clips are parsed and evaluated, and how an Animator plays them on live objects. The
 * curve tests build clips from JSON text; most others write clip and controller files into the
 * fixture's content folder, advance time through world frames or direct update calls, and read the
 * result from Door, its child Glow, the sprite and the event log. Steps of 0.25 s against
 * one-second clips keep the expected numbers simple.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/tween/drawables.h"
#include "testkit/testkit.h"

using eng::AnimationClip;
using eng::Animator;

namespace {

// Records the animation events that reach its object.
class EventLog : public eng::Component {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> react;
    // Builds one line from an event's name and argument. The pointer form of any_cast gives null
    // on a type mismatch, so an event without an argument logs its bare name, while the number 7
    // gives onLoop(7) and the text Half gives onVTEvent(Half).
    bool receiveMessage(std::string_view name, const std::any& arg) override {
        if (!name.starts_with("on")) return false;
        std::string line(name);
        if (auto* s = std::any_cast<std::string>(&arg)) line += "(" + *s + ")";
        if (auto* i = std::any_cast<int>(&arg)) line += "(" + std::to_string(*i) + ")";
        calls.push_back(line);
        if (react) react(line);
        return true;
    }
};

std::shared_ptr<AnimationClip> clipFrom(const std::string& text) {
    return AnimationClip::fromJson(eng::Json::parse(text), "test.json", "Anim/Test");
}

TEST(AnimationClip, CurvesInterpolate) {
    auto clip = clipFrom(R"({"curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 2], [2, 2]]},
        {"property": "position.y", "interpolation": "constant", "keys": [[0, 5], [1, 7]]},
        {"property": "scale.x", "interpolation": "smooth", "keys": [[0, 0], [1, 1]]},
        {"property": "rotation.z", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [1, 1, 3, 3]]}]})");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 2);
    const auto& c = clip->curves;
    struct Case {
        size_t curve;
        float t, v;
    };
    // Times outside the keys hold the nearest end value: curve 0 gives 0 at -1 and 2 at 9. Linear
    // is the default, so a quarter of the way from 0 to 2 gives 0.5; constant holds 5 until the
    // next key's time. Smooth with flat ends follows 3t^2 - 2t^3, at 0.25 that is 0.1875 - 0.03125
    // = 0.15625. In curve 3 the slope of 3 at the second key takes 0.125 * 3 off the mid-way 0.5,
    // which leaves 0.125.
    const Case cases[] = {
        {0, -1, 0},        {0, 0.25f, 0.5f}, {0, 1.5f, 2},         {0, 9, 2}, {1, 0.99f, 5},
        {1, 1, 7},         {2, 0.5f, 0.5f},  {2, 0.25f, 0.15625f},  // flat ends: smoothstep
        {3, 0.5f, 0.125f},  // an explicit tangent bends the curve (0.5 without)
    };
    for (const Case& k : cases)
        EXPECT_NEAR(c[k.curve].evaluate(k.t), k.v, 1e-5f) << k.curve << "@" << k.t;
}

// One bad part refuses the whole clip: fromJson gives null, and the log says what is wrong, with
// the index of the curve, key or event where the case asks for it.
TEST(AnimationClip, BadFilesNameThePlace) {
    struct Bad {
        const char* json;
        const char* message;
    };
    const Bad cases[] = {
        {R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
         "test.json: curves[0]: unknown property"},
        {R"({"curves": [{"property": "position.x", "keys": [[1, 0], [0, 1]]}]})",
         "keys must be in time order"},
        {R"({"curves": [{"property": "position", "keys": [[0, "x"]]}]})", "curves[0].keys[0]"},
        {R"({"events": [{"time": "soon"}]})", "test.json: events[0]: an event is"},
        {R"([1, 2])", "an animation clip is a JSON object"},
    };
    for (const Bad& b : cases) {
        testkit::LogCapture log;
        EXPECT_FALSE(clipFrom(b.json)) << b.json;
        EXPECT_TRUE(log.contains(b.message)) << b.json;
    }
}

// Sets up a Door with a sprite and an event log, and a Glow child that clips reach by path.
// Members are built in the order they are declared, so fx has to stay ahead of the objects, and
// door ahead of glow and the components.
class AnimatorTest : public ::testing::Test {
protected:
    testkit::WorldFixture fx;
    eng::Object& door = fx.world->createObject("Door");
    eng::Object& glow = fx.world->createObject("Glow", &door);
    FakeSprite* sprite = door.add<FakeSprite>();
    EventLog* events = door.add<EventLog>();

    void SetUp() override {
        fx.content.write("Anim/Open.json", R"({
          "curves": [
            {"property": "position.x", "keys": [[0, 0], [1, 2]]},
            {"property": "alpha", "keys": [[0, 1], [1, 0]]},
            {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]},
            {"property": "sprite", "keys": [[0, "Sprites/shut"], [0.5, "Sprites/open"]]}],
          "events": [{"time": 0, "function": "onBegin"},
                     {"time": 0.5, "function": "onVTEvent", "argument": "Half"},
                     {"time": 1, "function": "onVTAnimateComplete"}]})");
        fx.content.write("Anim/Spin.json", R"({"loop": true,
          "curves": [{"property": "rotation.z", "keys": [[0, 0], [1, 360]]}],
          "events": [{"time": 1, "function": "onLoop", "argument": 7}]})");
        fx.content.write("Anim/Tint.json",
                         R"({"curves": [{"property": "color.r", "keys": [[0, 0.5]]}]})");
        // Closed plays the Spin clip at speed 0, so it holds the first pose and never reaches the
        // onLoop event. Overlay names no default, yet its single state Tint is current from the
        // beginning.
        fx.content.write("Anim/Door.json", R"({"layers": [
          {"name": "Base", "default": "Closed", "states": [
             {"name": "Closed", "clip": "Anim/Spin", "speed": 0},
             {"name": "Open", "clip": "Anim/Open"},
             {"name": "Spin", "clip": "Anim/Spin"}]},
          {"name": "Overlay", "states": [{"name": "Tint", "clip": "Anim/Tint"}]}]})");
    }
    Animator& makeAnimator() {
        auto* a = door.add<Animator>();
        return *a;
    }
    Animator& withController() {
        auto* a = door.add<Animator>();
        a->controller = fx.world->resources().load<eng::AnimatorController>("Anim/Door");
        return *a;
    }
    void step(float s, int n = 1) {
        for (int i = 0; i < n; ++i) fx.world->runFrame(s);
    }
    float x() const { return door.transform().localPosition().x; }
};

TEST_F(AnimatorTest, ClipDrivesTransformTintActiveAndSprite) {
    auto& a = makeAnimator();
    a.clips.push_back(fx.world->resources().load<AnimationClip>("Anim/Open"));
    // At 0.25 s x is 2 * 0.25 = 0.5 and alpha is 1 - 0.25 = 0.75. The active and sprite curves
    // don't blend: they keep their first key until 0.5 s.
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_EQ(sprite->sprite, "Sprites/shut");
    // On to 0.75 s, past the switch at 0.5 s. Three steps have evaluated the sprite curve by now,
    // but a sprite is set only when its name changes, hence two swaps.
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(x(), 1.5f);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_EQ(sprite->swaps,
              (std::vector<std::string>{"Sprites/shut", "Sprites/open"}));  // once each
    EXPECT_EQ(a.currentState().name, "Open");
    EXPECT_EQ(a.currentState().clipName, "Open");
    EXPECT_EQ(a.currentState().clipPath, "Anim/Open");
}

TEST_F(AnimatorTest, EventsFireOnceAndTheEndEventToo) {
    auto& a = makeAnimator();
    a.clips.push_back(fx.world->resources().load<AnimationClip>("Anim/Open"));
    // Six steps make 1.5 s for a clip of 1 s. Without looping the state stops at its end:
    // normalizedTime stays at 1, x at 2, and the extra steps don't repeat the end event.
    step(0.25f, 6);
    const std::vector<std::string> expected{"onBegin", "onVTEvent(Half)", "onVTAnimateComplete"};
    EXPECT_EQ(events->calls, expected);
    const auto info = a.currentState();
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(AnimatorTest, LoopingStateFiresEveryPass) {
    auto& a = withController();
    ASSERT_TRUE(a.play("Spin", 0, 0));
    // The event lies at the end of a pass, so it fires at 1 s and 2 s but not in the unfinished
    // third pass. normalizedTime counts on across passes, and its fraction 0.5 gives 0.5 * 360 =
    // 180 degrees.
    step(0.25f, 10);  // 2.5 passes
    EXPECT_EQ(events->calls, (std::vector<std::string>{"onLoop(7)", "onLoop(7)"}));
    const auto info = a.currentState(0);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-5f);
    EXPECT_NEAR(door.transform().localRotation().z, 180, 1e-3f);
}

TEST_F(AnimatorTest, SpeedZeroPausesAndManualUpdateStillWorks) {
    auto& a = withController();
    a.play("Open");
    a.speed = 0;
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(a.currentState().time, 0);
    a.speed = 1;
    a.setEnabled(false);
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(a.currentState().time, 0);  // disabled: the frame leaves it alone
    a.update(0.5f);
    EXPECT_FLOAT_EQ(x(), 1);
    // The single update from 0 to 0.5 s covers both ends, so the events at 0 and 0.5 appear in
    // time order, once each.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"onBegin", "onVTEvent(Half)"}));
    a.setEnabled(true);  // resumes where it was
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 1.5f);
}

TEST_F(AnimatorTest, PlayFromNormalizedTimeAndEvaluateNow) {
    auto& a = withController();
    EXPECT_EQ(a.currentState(0).name, "Closed");
    EXPECT_EQ(a.currentState(1).name, "Tint");
    // The third argument is a normalized start: 1 is the end of the clip, 0.5 its middle. Layer
    // -1, used below, leaves the layer open and finds Open by its name.
    a.play("Open", 0, 1);
    a.evaluate();  // the last pose at once, no events
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);  // the overlay layer applies too
    EXPECT_TRUE(events->calls.empty());
    a.play("Open", -1, 0.5f);
    // A step of no length still fires the event that lies exactly at the start time, where
    // evaluate stays silent. onBegin at 0 was jumped over.
    a.update(0);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"onVTEvent(Half)"}));

    testkit::LogCapture log;
    EXPECT_FALSE(a.play("Missing"));
    EXPECT_FALSE(a.play("Tint", 0));
    EXPECT_TRUE(log.contains("no state 'Missing'"));
}

TEST_F(AnimatorTest, KeepTimeContinuesTheSameState) {
    auto& a = withController();
    a.play("Open", 0, 0);
    step(0.25f, 2);
    // Without a start time the current state keeps its time, while a different state begins at 0.
    a.play("Open");  // already playing: keep going
    EXPECT_FLOAT_EQ(a.currentState().time, 0.5f);
    a.play("Spin");
    EXPECT_FLOAT_EQ(a.currentState().time, 0);
}

TEST_F(AnimatorTest, AnEventMaySwitchStateOrDestroyTheObject) {
    auto& a = withController();
    a.play("Open", 0, 0);
    events->react = [&](const std::string& call) {
        if (call == "onVTEvent(Half)") a.play("Spin", 0, 0);
    };
    step(0.25f, 3);
    EXPECT_EQ(a.currentState().name, "Spin");
    EXPECT_EQ(std::count(events->calls.begin(), events->calls.end(), "onVTAnimateComplete"), 0);

    // The switch came at 0.5 s, on the second step, and the third moved Spin to 0.25 s, so its
    // event at 1 s falls within the next four. After that door, events and a refer to destroyed
    // objects, and only the system can still be asked.
    events->react = [&](const std::string&) { fx.world->destroyNow(door); };
    step(0.25f, 4);  // the loop event destroys the animator mid-update
    EXPECT_EQ(eng::AnimationSystem::of(*fx.world).count(), 0u);
}

TEST_F(AnimatorTest, ClipListAndEndWithoutEvents) {
    auto& a = withController();
    a.clips.push_back(fx.world->resources().load<AnimationClip>("Anim/Open"));
    // Spin is used by two states, and Open comes from both the controller and clips. Each is
    // listed once, in the order the controller names them.
    const auto list = a.clipList();
    ASSERT_EQ(list.size(), 3u);  // Spin, Open, Tint; the extra Open only once
    EXPECT_EQ(list[0]->name, "Anim/Spin");
    // Jump to the end pose without its events.
    a.play("Open", 0, 0);
    a.update(list[1]->length, false);
    a.setEnabled(false);
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_TRUE(events->calls.empty());
}

TEST_F(AnimatorTest, MissingPiecesAreReportedNotFatal) {
    fx.content.write("Anim/Ghost.json",
                     R"({"curves": [{"path": "Nope", "property": "position.x", "keys": [[0, 1]]},
        {"path": "Glow", "property": "color.a", "keys": [[0, 1]]}]})");
    testkit::LogCapture log;
    auto& a = makeAnimator();
    a.clips.push_back(fx.world->resources().load<AnimationClip>("Anim/Ghost"));
    // A missing clip loads as null and is stored in clips as such; clipList leaves it out.
    a.clips.push_back(fx.world->resources().load<AnimationClip>("Anim/Absent"));
    step(0.25f);
    EXPECT_TRUE(log.contains("animates 'Nope', which is not there"));
    EXPECT_TRUE(log.contains("which has no sprite, image or text"));
    EXPECT_EQ(a.clipList().size(), 1u);
}

TEST_F(AnimatorTest, ReadFromASceneByTypeName) {
    eng::registerAnimationTypes();
    const eng::TypeInfo* t = eng::Types::find("Animator");
    ASSERT_TRUE(t);
    auto c = t->make();
    eng::ReadContext ctx("Scenes/Test.json", &fx.world->resources());
    // The controller is given as a content path, so the context has to carry the resources that
    // load it.
    t->fields.readAll(*c, eng::Json::parse(R"({"controller": "Anim/Door", "speed": 2})"), ctx,
                      "Animator");
    auto* a = static_cast<Animator*>(c.get());
    ASSERT_TRUE(a->controller);
    EXPECT_EQ(a->controller->layers.size(), 2u);
    EXPECT_FLOAT_EQ(a->speed, 2);
}

}  // namespace
