/*
 * Runs tweens through the frames of a fixture world and checks what they leave on transforms,
 * tints, text and plain floats. Fixture tests create tweens, advance time with step, then read the
 * target, the handle or the number of running tweens. Most steps are an eighth or a quarter of a
 * second, which binary floats hold exactly, so loop borders and sequence slots fall on frame ends
 * and the expected values can be worked out by hand. Callbacks write to locals of the test, which
 * shows how often and in what order they fired. The TextReveal test needs no world and calls the
 * splitting helper directly.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/tween/drawables.h"
#include "engine/tween/tween_player.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "testkit/testkit.h"

namespace tw = eng::tween;
using eng::Ease;
using eng::Vec3;

namespace {

class TweenTest : public ::testing::Test {
protected:
    testkit::WorldFixture fx;
    // Must stay below fx: members are built in declaration order and this one needs the world.
    // Tests count on the box starting at x = 0 with scale 1.
    eng::Object& obj = fx.world->createObject("Box");
    // Runs n separate frames, not one long one, so step(0.25f, 4) gives a tween four updates and
    // four chances to cross a border.
    void step(float seconds, int n = 1) {
        for (int i = 0; i < n; ++i) fx.world->runFrame(seconds);
    }
    float x() const { return obj.transform().localPosition().x; }
    // A sequence counts as one here, however many tweens it holds.
    size_t running() const { return eng::TweenSystem::of(*fx.world).count(); }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    // Sets no ease, so the default shows: at half time outQuad gives 1 - (1 - 0.5)^2 = 0.75 and x
    // is 3, where a linear ease would give 2.
    tw::moveLocal(obj, {4, 0, 0}, 1);
    step(0.25f, 2);
    EXPECT_NEAR(x(), 3.0f, 1e-5f);  // 4 * outQuad(0.5)
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    EXPECT_EQ(running(), 0u);  // auto-killed
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
    int steps = 0, completes = 0;
    // The delay is spent once, before the first loop: loop 1 runs from 0.25 to 0.75 s, loop 2 back
    // until 1.25 s, loop 3 forward until 1.75 s.
    tw::moveLocal(obj, {1, 0, 0}, 0.5f)
        .setEase(Ease::Linear)
        .setDelay(0.25f)
        .setLoops(3, eng::LoopType::Yoyo)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completes; });
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0);  // still waiting
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 1.0f);  // end of loop 1 (not crossed yet)
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);  // loop 2 goes back
    EXPECT_EQ(steps, 1);
    // Takes the clock to 2 s, past the end at 1.75 s, so the surplus frame must not complete the
    // tween again.
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(x(), 1.0f);  // loop 3 ends at the far end
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartAfterCompletionWithoutAutoKill) {
    int completes = 0;
    // Without setAutoKill(false) the tween would be gone once complete, and the handle could not
    // restart it.
    auto t = tw::moveLocal(obj, {2, 0, 0}, 0.5f)
                 .setEase(Ease::Linear)
                 .setAutoKill(false)
                 .onComplete([&] { ++completes; });
    step(0.25f, 3);
    EXPECT_TRUE(t.isComplete());
    EXPECT_TRUE(t.valid());
    t.restart();
    EXPECT_FLOAT_EQ(x(), 0);  // back at the start value at once
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    step(0.25f);
    // One completion for each run; the idle third frame before the restart adds none.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseKillAndComplete) {
    int completes = 0, kills = 0;
    auto t =
        tw::moveLocal(obj, {2, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++completes; });
    step(0.25f);
    t.pause();
    // A full second of paused frames would have finished the tween had its clock kept running.
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    t.play();
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    // Jumps to the end value and fires onComplete at once, with no frame in between.
    t.complete();
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_EQ(completes, 1);

    auto k =
        tw::moveLocal(obj, {0, 0, 0}, 1).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    step(0.25f);
    // Unlike complete(), this leaves x where the last frame put it and fires onKill but not
    // onComplete.
    k.kill();
    EXPECT_FALSE(k.valid());
    const float at = x();
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(x(), at);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    k.restart();  // a dead handle does nothing
}

TEST_F(TweenTest, FromRelativeScaleRotateAndFloats) {
    obj.transform().setLocalPosition({1, 1, 0});
    // Relative means the target is an offset: the end is (1,1,0) + (2,0,0) = (3,1,0), so half way
    // is (2,1,0). An absolute target would give (1.5,0.5,0).
    tw::moveLocal(obj, {2, 0, 0}, 1).setRelative().setEase(Ease::Linear);
    // The scale is already 1, so without from(0) nothing would change; with it, half time gives
    // 0.5.
    tw::scale(obj, 1.0f, 1).from(0.0f).setEase(Ease::Linear);
    tw::rotateLocal(obj, {0, 0, 90}, 1).setEase(Ease::Linear);
    float value = 10;
    // The getter supplies the start value, 10, so half way to 20 is 15. The lambdas name no
    // object, hence bindTo to give the tween an owner.
    tw::to([&] { return value; }, [&](float v) { value = v; }, 20, 1)
        .setEase(Ease::Linear)
        .bindTo(obj);
    step(0.25f, 2);
    EXPECT_EQ(obj.transform().localPosition(), (Vec3{2, 1, 0}));
    EXPECT_EQ(obj.transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(obj.transform().localRotation().z, 45);
    EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(TweenTest, WorldMoveUnderAParent) {
    eng::Object& parent = fx.world->createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    eng::Object& child = fx.world->createObject("Child", &parent);
    // The target is a world position: under a parent at x = 10, reaching world x = 12 means a
    // local x of 2.
    tw::move(child, {12, 2, 0}, 0.5f);
    step(0.25f, 2);
    EXPECT_EQ(child.transform().position(), (Vec3{12, 2, 0}));
    EXPECT_EQ(child.transform().localPosition(), (Vec3{2, 2, 0}));
}

TEST_F(TweenTest, ColourAndFadeGoThroughTheTint) {
    auto* sprite = obj.add<FakeSprite>();
    sprite->color = {1, 0, 0, 1};
    tw::fade(obj, 0, 1).setEase(Ease::Linear);
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1);  // only alpha moves
    // Starts while the fade still runs on the same tint, so only the blue channel is checked.
    tw::color(*sprite, {0, 0, 1, 1}, 0.5f).setEase(Ease::Linear);
    step(0.25f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.5f);

    eng::Object& bare = fx.world->createObject("Bare");
    testkit::LogCapture log;
    // With nothing to tint, the call returns an invalid handle and logs, rather than making a
    // tween that does nothing.
    EXPECT_FALSE(tw::fade(bare, 0, 1).valid());
    EXPECT_TRUE(log.contains("nothing to tint"));
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    int calls = 0;
    eng::Object& doomed = fx.world->createObject("Doomed");
    doomed.add<FakeSprite>();
    auto a =
        tw::moveLocal(doomed, {5, 0, 0}, 1).onComplete([&] { ++calls; }).onUpdate([&] { ++calls; });
    auto b = tw::fade(doomed, 0, 1).onComplete([&] { ++calls; });
    step(0.25f);
    // The first frame has already called onUpdate; clearing the count leaves only calls made after
    // the object is destroyed.
    calls = 0;
    fx.world->destroyNow(doomed);
    // Two seconds, well past the 1 s duration, so a surviving tween would have completed and been
    // counted.
    step(0.25f, 8);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(a.valid());
    EXPECT_FALSE(b.valid());
    EXPECT_EQ(running(), 0u);
}

TEST_F(TweenTest, TargetsDyingInsideASequenceOrACallback) {
    eng::Object& a = fx.world->createObject("A");
    eng::Object& b = fx.world->createObject("B");
    auto seq = tw::sequence();
    seq.append(tw::moveLocal(a, {1, 0, 0}, 0.5f))
        .append(tw::moveLocal(b, {1, 0, 0}, 0.5f))
        .setAutoKill(false);
    // At 0.75 s the move of a is over and that of b is half way, so a dies as a finished child of
    // a live sequence.
    step(0.25f, 3);
    fx.world->destroyNow(a);
    seq.restart();  // the dead child is left alone
    step(0.25f, 4);
    EXPECT_TRUE(seq.isComplete());
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1);

    eng::Object& c = fx.world->createObject("C");
    // Loops end at 0.1 and 0.2 s, both inside the single 0.25 s frame. The object dies in the
    // middle of its own tween's update, and a second call would use a dangling c.
    auto t = tw::moveLocal(c, {1, 0, 0}, 0.1f).setLoops(5).onStepComplete([&] {
        fx.world->destroyNow(c);
    });
    step(0.25f);  // several loops pass in one step; the first one ends the object
    EXPECT_FALSE(t.valid());
}

TEST_F(TweenTest, KillByOwner) {
    tw::moveLocal(obj, {1, 0, 0}, 1);
    tw::scale(obj, 2.0f, 1);
    // The true flag completes the tweens before they go: both values land on their ends without a
    // frame, and the result is the number of tweens hit.
    EXPECT_EQ(tw::kill(obj, true), 2);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2);
}

TEST_F(TweenTest, SequenceAppendJoinInsertAndCallbacks) {
    std::vector<std::string> trace;
    auto* sprite = obj.add<FakeSprite>();
    auto seq = tw::sequence();
    // The timeline is: begin at 0, first move and fade from 0 to 0.5, mid at 0.5, second move from
    // 0.5 to 1. The join shares its neighbour's slot, so the length is 1 s and not 1.5 s.
    seq.appendCallback([&] { trace.push_back("begin@" + std::to_string(x())); })
        .append(tw::moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear))
        .join(tw::fade(obj, 0, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { trace.push_back("mid@" + std::to_string(x())); })
        .append(tw::moveLocal(obj, {3, 0, 0}, 0.5f).setEase(Ease::Linear))
        .insertCallback(0.25f, [&] { trace.push_back("quarter"); })
        .onComplete([&] { trace.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.get()->loopDuration(), 1.0f);
    EXPECT_EQ(running(), 1u);  // the children belong to the sequence

    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);  // joined: runs alongside
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 2.0f);  // the second move starts where the first ended
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 3.0f);
    // Order follows time, not the order of the calls: "quarter" was added last but fires second.
    // "mid" sees x at exactly 1, so the first move is brought to its end before the callback runs.
    const std::vector<std::string> expected{"begin@0.000000", "quarter", "mid@1.000000", "done"};
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(seq.valid());
}

TEST_F(TweenTest, SequenceRestartPlaysFromTheBeginning) {
    int marks = 0, completes = 0;
    auto seq = tw::sequence();
    seq.append(tw::moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { ++marks; })
        .append(tw::scale(obj, 2.0f, 0.5f).setEase(Ease::Linear))
        .setAutoKill(false)
        .onComplete([&] { ++completes; });
    step(0.25f, 4);
    EXPECT_TRUE(seq.isComplete());
    seq.restart();
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 1);  // later children back too
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0.5f);
    // The scale's slot starts at 0.5 s, so at 0.25 s it must still hold its start value.
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 1);
    step(0.25f, 3);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2);
    // Once for each run: rewinding past the callback must not fire it.
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, SequenceInsertPrependAndYoyo) {
    eng::Object& other = fx.world->createObject("Other");
    auto seq = tw::sequence();
    // prependInterval shifts what is already there by 0.25 s: this move runs from 0.25 to 0.75 s
    // and the inserted one from 0.5 to 0.75 s.
    seq.append(tw::moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear))
        .insert(0.25f, tw::moveLocal(other, {1, 0, 0}, 0.25f).setEase(Ease::Linear))
        .prependInterval(0.25f)
        .setLoops(2, eng::LoopType::Yoyo);
    EXPECT_FLOAT_EQ(seq.get()->loopDuration(), 0.75f);
    step(0.25f);
    EXPECT_FLOAT_EQ(x(), 0);  // the prepended pause
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 1);
    // One second in, the yoyo stands at 0.5 s on the timeline: x is (0.5 - 0.25) / 0.5 = 0.5, and
    // the other move is back at its start.
    step(0.25f);  // the second pass runs backwards
    EXPECT_FLOAT_EQ(x(), 0.5f);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0);
    step(0.25f, 2);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(seq.valid());
}

TEST_F(TweenTest, LoopingSequenceResetsItsTimeline) {
    int marks = 0;
    auto seq = tw::sequence();
    seq.append(tw::moveLocal(obj, {1, 0, 0}, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { ++marks; })
        .setLoops(3);
    step(0.25f, 3);
    EXPECT_FLOAT_EQ(x(), 0.25f * 2);  // second pass, half way
    step(0.25f, 3);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    // The callback sits at the very end of the 0.5 s timeline, yet each of the three passes fires
    // it exactly once.
    EXPECT_EQ(marks, 3);
}

TEST_F(TweenTest, ASequenceTakesOnlyFreshTweens) {
    auto move = tw::moveLocal(obj, {1, 0, 0}, 0.5f);
    step(0.25f);  // started
    testkit::LogCapture log;
    auto seq = tw::sequence();
    // The running tween is refused with a log message, and the sequence stays empty.
    seq.append(move);
    EXPECT_EQ(seq.sequence()->childCount(), 0u);
    EXPECT_TRUE(log.contains("before it has started"));
}

TEST_F(TweenTest, PlayerBuildsItsSequenceFromFields) {
    eng::registerTweenTypes();
    const eng::TypeInfo* type = eng::Types::find("TweenPlayer");
    ASSERT_TRUE(type);
    // Kept inactive while the fields are read, so the player starts only with its steps filled in
    // and the log capture in place.
    obj.setActive(false);
    auto* player = static_cast<eng::TweenPlayer*>(obj.addComponent(type->make()));
    eng::ReadContext ctx("Scenes/Test.json", &fx.world->resources());
    // The move and the joined scale share the first 0.5 s and the interval fills the rest of a 1 s
    // pass. The unknown kind is reported, and the steps before it still play.
    type->fields.readAll(*player, eng::Json::parse(R"({"loops": 2, "steps": [
        {"kind": "moveLocal", "to": [2, 0, 0], "duration": 0.5, "ease": "Linear"},
        {"kind": "scale", "to": [3, 3, 3], "duration": 0.5, "ease": "Linear", "join": true},
        {"kind": "interval", "duration": 0.5},
        {"kind": "wobble"}]})"),
                         ctx, "TweenPlayer");
    testkit::LogCapture log;
    obj.setActive(true);
    step(0.25f);  // starts and runs in the same frame
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2);
    EXPECT_TRUE(log.contains("unknown kind 'wobble'"));
    step(0.25f, 4);  // the interval, then the second pass begins again
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_TRUE(player->isPlaying());
    // Reaches the player by message name and rewinds at once, before another frame runs.
    obj.sendMessage("PlayTween");
    EXPECT_FLOAT_EQ(x(), 0);  // restarted from the beginning
}

struct RevealCase {
    const char* text;
    // Entry i is the visible text after i characters, starting with the empty string.
    std::vector<std::string> steps;  // what each character count shows
};

TEST(TextReveal, TagsArriveWholeAndLettersAreCharacters) {
    // An opening tag comes with the letter after it, a closing tag with the letter before it. In
    // the colour case the cuts are 0, 26 and 29: 15 bytes of tag, 3 for the character and 8 for
    // the closing tag, then 3 more. Tags with no letters still take one step.
    const RevealCase cases[] = {
        {"abc", {"", "a", "ab", "abc"}},
        {"<b>Hi</b> you",
         {"", "<b>H", "<b>Hi</b>", "<b>Hi</b> ", "<b>Hi</b> y", "<b>Hi</b> yo", "<b>Hi</b> you"}},
        {"<color=#FF0000>门</color>开",
         {"", "<color=#FF0000>门</color>", "<color=#FF0000>门</color>开"}},
        {"a < b", {"", "a", "a ", "a <", "a < ", "a < b"}},  // not a tag
        {"<size=40></size>", {"", "<size=40></size>"}},
        {"", {""}},
    };
    for (const RevealCase& c : cases) {
        const std::string text = c.text;
        std::vector<std::string> got;
        // Cuts are byte offsets, so each one is the length of a prefix.
        for (size_t cut : eng::tween::detail::revealCuts(text)) got.push_back(text.substr(0, cut));
        EXPECT_EQ(got, c.steps) << c.text;
    }
}

TEST_F(TweenTest, TextRevealGrowsWithTheEase) {
    auto* label = obj.add<FakeText>();
    label->text = "old";
    const std::string line = "<i>ab</i>cd";
    auto t = tw::text(obj, line, 1).setEase(Ease::Linear);
    // Four letters in one second: 0.125 s is half a letter, which shows nothing yet but already
    // replaces the old text. A letter appears once it is fully earned, at 0.25 s.
    step(0.125f);
    EXPECT_EQ(label->text, "");
    step(0.125f);
    EXPECT_EQ(label->text, "<i>a");
    step(0.25f);
    EXPECT_EQ(label->text, "<i>ab</i>");
    t.pause();  // a tap in a dialog pauses the reveal and shows the whole line
    label->setHeldText(line);
    // The paused tween must not write its shorter prefix over the full line.
    step(0.25f, 4);
    EXPECT_EQ(label->text, line);
    // Each change is one set, never a tag typed letter by letter.
    for (const std::string& s : label->history)
        EXPECT_EQ(std::count(s.begin(), s.end(), '<'), std::count(s.begin(), s.end(), '>'));
}

}  // namespace
