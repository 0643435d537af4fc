/*
 * Plays replay scripts against small worlds and checks the passed and failed counts, the report
 * lines, the exit code and the pointer events that the boxes log. Most tests build a ReplayWorld,
 * add named boxes for the steps to act on and call play(), which runs frames until the runner has
 * finished. Two tests run the whole application on the drag demo, and the last ones look at when
 * screenshots are taken and which frames get drawn for them. The exit code, the screen size and
 * the screenshot hook outlive a single world, so code that changes them sets them back.
 */
#include <gtest/gtest.h>
#include "engine/core/content_dir.h"

#include "engine/app/application.h"
#include "engine/engine.h"
#include "engine/input/pointer_fixture.h"
#include "engine/replay/replay_runner.h"

namespace {

using pointer_test::PointerWorld;

// Looks for the text inside each line, so a test can name the telling part of a message without
// its step number or prefix.
bool reportHas(const eng::ReplayRunner& r, const std::string& text) {
    for (auto& l : r.report())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

namespace {

// The sample drag replay on its demo scene, bounded so a stuck replay fails
// instead of hanging.
eng::AppOptions dragDemo(bool headless) {
    eng::registerEngineTypes();
    // The exit code is shared by the whole process, and a replay that failed on purpose in another
    // test leaves it at 1.
    eng::setExitCode(0);
    eng::AppOptions o;
    o.headless = headless;
    o.scene = "InputDemo";
    o.replayFile = std::string(eng::defaultContentDir()) + "/Replays/drag_demo.json";
    o.frames = 600;
    return o;
}

}  // namespace

TEST(Replay, SampleDragsTheSpriteOntoTheTarget) {
    const eng::AppOptions o = dragDemo(true);
    eng::Application app(o);
    const int code = app.run();
    auto* replay = app.world().system<eng::ReplayRunner>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(replay->failed(), 0);
    // A lower bound, so the sample script can gain steps without breaking this test; the failed
    // count is held to exactly 0.
    EXPECT_GE(replay->passed(), 8);
    EXPECT_EQ(replay->report().back(),
              "replay: " + std::to_string(replay->passed()) + " passed, 0 failed");
    EXPECT_LT(app.world().time().frameCount, 100);  // it ended the run itself
}

// In a window a replay steps its world by the fixed 1/60 s a frame, as headless
// runs do, so its frame counts mean the same game time there.
TEST(Replay, InAWindowTheWorldStepsByTheFixedFrame) {
    const char* had = SDL_getenv("SDL_VIDEODRIVER");
    // Copied to a string because the pointer from SDL_getenv may stop being valid once the
    // variable is set again.
    const std::string before = had ? had : "";
    // The dummy driver lets SDL open a window on a machine without a display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::AppOptions o = dragDemo(false);
    testkit::TempDir shots;  // a window takes the script's screenshots
    o.screenshotDir = shots.path();
    {
        // The inner scope ends the application, and with it its use of SDL video, before the
        // driver variable is put back.
        eng::Application app(o);
        const int code = app.run();
        auto* replay = app.world().system<eng::ReplayRunner>();
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(replay->failed(), 0);
        const auto& t = app.world().time();
        EXPECT_GT(t.frameCount, 10);
        // After 120 frames, for example, the clock should read 2 s however long the run really
        // took. The tolerance leaves room for rounding in the added up steps.
        EXPECT_NEAR(t.time, t.frameCount / 60.0, 1e-4);
        EXPECT_NEAR(t.delta, 1.0 / 60, 1e-6);
    }
    SDL_setenv("SDL_VIDEODRIVER", before.c_str(), 1);
}

// A world like the pointer tests' with a runner playing `script`.
struct ReplayWorld : PointerWorld {
    eng::ReplayRunner* runner = nullptr;
    explicit ReplayWorld(const eng::Json& script) {
        // Reset before the runner exists, so that a later check of the exit code speaks of this
        // script alone.
        eng::setExitCode(0);
        runner = &fx.world->addSystem<eng::ReplayRunner>(script, "test.json");
    }
    // Runs frame by frame up to a limit. A stuck script therefore returns unfinished and fails the
    // checks that follow, where an open loop would hang.
    void play(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !runner->finished(); ++i) frames();
    }
};

TEST(Replay, TapsPressesAndMovesGoThroughTheInputModule) {
    eng::Json script = eng::Json::parse(R"({"steps": [
        {"tap": "Door"},
        {"press": [350, 568], "finger": 1},
        {"move": [450, 568], "finger": 1, "frames": 5},
        {"release": 1},
        {"expect": "objectExists", "path": "Door"}
    ]})");
    ReplayWorld w(script);
    w.record(w.box("Door", {0, 0}));
    // The press at x = 350 is 30 pixels right of the middle of the 640 wide screen, which is 0.3
    // units. The slider spans x = 0.05 to 0.55 and leaves the door's centre free, so the tap on
    // the door does not hit the slider.
    w.recordDrag(w.box("Slider", {0.3f, 0}, {0.5f, 0.5f}));  // over the door, off its centre
    w.play();
    EXPECT_EQ(w.runner->failed(), 0) << w.runner->report().front();
    // Every step that works counts as passed, input steps as well as expectations: tap, press,
    // move, release and expect make 5.
    EXPECT_EQ(w.runner->passed(), 5);
    EXPECT_TRUE(w.log.has("Door:click"));
    EXPECT_TRUE(w.log.has("Slider:beginDrag"));
    EXPECT_TRUE(w.log.has("Slider:endDrag"));
    EXPECT_EQ(eng::exitCode(), 0);
    // At the end of its script the runner asks the world to quit, which is how a replay ends an
    // application's run by itself.
    EXPECT_TRUE(w.fx.world->quitRequested());
}

// A camera that keeps its view's height, as the game's cameras do: 11.36
// units tall whatever the screen, centred on the world origin.
class FixedHeightCamera : public eng::Component, public eng::CameraView {
public:
    // Pixels per unit follow the height alone: 100 on a screen 1136 high and about 62.1 on one 706
    // high. The width only changes how much is seen at the sides.
    static float ppu() { return eng::screen::size().y / 11.36f; }
    // Exact inverse of worldToScreen() below. Both measure from the middle of the screen and turn
    // y round, as pixels count down and the world counts up.
    eng::Vec2 screenToWorld(eng::Vec2 p) const override {
        const eng::Vec2 s = eng::screen::size();
        return {(p.x - s.x / 2) / ppu(), (s.y / 2 - p.y) / ppu()};
    }
    eng::Vec2 worldToScreen(eng::Vec3 w) const override {
        const eng::Vec2 s = eng::screen::size();
        return {s.x / 2 + w.x * ppu(), s.y / 2 - w.y * ppu()};
    }
    float viewDepth() const override { return 0; }
    unsigned cullingMask() const override { return ~0u; }
};

TEST(Replay, PointsAreDesignPixelsPlacedAsTheFixedHeightViewPlacesThem) {
    struct Case {
        eng::Vec2 screen, point, expected;
    } cases[] = {
        {{640, 1136}, {350, 568}, {350, 568}},      // the design picture itself
        {{398, 706}, {640, 1136}, {397.87f, 706}},  // a window scaled down to fit a laptop
        {{398, 706}, {320, 0}, {199, 0}},
        {{1000, 706}, {0, 568}, {301.13f, 353}},  // wider than the design: centred
        {{0, 0}, {10, 20}, {10, 20}},             // no screen yet: left alone
    };
    for (const Case& c : cases) {
        // The scale is screen height over design height, and x is measured from the middle. For
        // 398 × 706 it is 706 / 1136 = 0.6215, so x = 640 goes to 199 + 320 × 0.6215 = 397.87. For
        // the 1000 wide screen x = 0 goes to 500 - 320 × 0.6215 = 301.13.
        const eng::Vec2 at = eng::ReplayRunner::designToScreen(c.point, {640, 1136}, c.screen);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
    // Played through the pointer pipeline: the same script drags the same
    // slider in windows of every size.
    for (eng::Vec2 screen : {eng::Vec2{640, 1136}, eng::Vec2{398, 706}, eng::Vec2{1000, 706}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        ReplayWorld w(eng::Json::parse(R"({"steps": [
            {"press": [350, 568], "finger": 1},
            {"move": [450, 600], "finger": 1, "frames": 5},
            {"release": 1},
            {"tap": [320, 468], "mouse": true}
        ]})"));
        // Set before the first frame is played, since the script's points are placed for the size
        // the screen has then.
        eng::screen::setSize(screen);
        eng::Object& old = *w.fx.world->find("Camera");
        // The pointer world's own camera gives up its tag and is switched off, so that the fixed
        // height camera made next is the main camera and its raycaster finds the boxes.
        old.setTag("Untagged");
        old.setActive(false);
        eng::Object& cam = w.fx.world->createObject("HeightCamera");
        cam.setTag("MainCamera");
        cam.add<FixedHeightCamera>();
        cam.add<eng::Physics2DRaycaster>();
        w.recordDrag(w.box("Slider", {0.3f, 0}, {0.5f, 0.5f}));
        // The tap at (320, 468) is 100 design pixels above the middle, which is one unit up and
        // the centre of this box.
        w.record(w.box("Button", {0, 1}, {0.5f, 0.5f}));
        w.play();
        // The size is shared by the whole process, so the design size is restored before the next
        // round and the next test.
        eng::screen::setSize({640, 1136});
        EXPECT_EQ(w.runner->failed(), 0);
        EXPECT_TRUE(w.log.has("Slider:beginDrag")) << w.log.joined();
        EXPECT_TRUE(w.log.has("Slider:endDrag")) << w.log.joined();
        EXPECT_TRUE(w.log.has("Button:click")) << w.log.joined();
    }
}

TEST(Replay, FailedStepsAreReportedAndTheRunGoesOn) {
    struct Case {
        const char* step;
        const char* message;
    } cases[] = {
        {R"({"tap": "Nowhere"})", "no active object 'Nowhere'"},
        {R"({"jump": 3})", "not a step"},
        {R"({"expect": "bagHasKey"})", "unknown condition"},
        {R"({"expect": "objectNear", "path": "Door"})", "needs \"position\""},
        {R"({"expect": "objectActive", "path": "Door", "active": false})", "Door is active"},
        {R"({"expect": "activeScene", "name": "Hall"})", "the active scene is 'Test'"},
        {R"({"release": 4})", "finger 4 is not down"},
        {R"({"screenshot": "../../etc/x"})", "a screenshot name is"},
        {R"({"wait": "long"})", "whole number of frames"},
        {R"({"expect": "objectActive", "path": "Door", "active": "yes"})", "must be true or false"},
        // A condition that throws on its arguments fails its step instead.
        {R"({"expect": "throwsOnArguments", "value": "x"})", "wrong arguments"},
    };
    eng::replay_conditions::add(
        "throwsOnArguments", [](const eng::Json& args, std::string&) -> eng::Condition {
            // The step passes the text "x" here, so get<int>() throws inside the factory. The
            // runner has to catch that and report it as a failed step.
            const int v = args["value"].get<int>();
            return [v](eng::World&) { return eng::ConditionResult{v > 0, {}}; };
        });
    for (const Case& c : cases) {
        // The added wait has to pass after the bad step has failed; one failed and one passed
        // together show that the run went on.
        eng::Json script =
            eng::Json::parse(std::string(R"({"steps": [)") + c.step + R"(, {"wait": 1}]})");
        ReplayWorld w(script);
        w.box("Door", {0, 0});
        w.play();
        SCOPED_TRACE(c.step);
        EXPECT_EQ(w.runner->failed(), 1);
        EXPECT_EQ(w.runner->passed(), 1);
        EXPECT_TRUE(reportHas(*w.runner, c.message)) << w.runner->report().front();
        EXPECT_EQ(w.runner->report().back(), "replay: 1 passed, 1 failed");
        // A single failed step is enough to make the process end with 1, even though a later step
        // passed.
        EXPECT_EQ(eng::exitCode(), 1);
    }
}

TEST(Replay, BadFilesFailWithTheFileNamed) {
    testkit::TempDir dir;
    // The text breaks off inside the array, so parsing fails before any step is seen.
    const auto bad = dir.write("bad.json", "{\"steps\": [");
    eng::ReplayRunner fromFile(bad);
    eng::ReplayRunner missing(dir.path() / "none.json");
    eng::ReplayRunner noSteps(eng::Json::parse(R"({"moves": []})"), "odd.json");
    for (eng::ReplayRunner* r : {&fromFile, &missing, &noSteps}) {
        // No world and no frame are needed: a file that cannot be used counts as one failure by
        // the time the runner is finished.
        r->finish();
        EXPECT_EQ(r->failed(), 1);
    }
    EXPECT_TRUE(reportHas(fromFile, "bad.json: file failed: is not valid JSON"));
    EXPECT_TRUE(reportHas(missing, "cannot be read"));
    EXPECT_TRUE(reportHas(noSteps, "needs \"steps\""));
}

TEST(Replay, ExpectationsCanWaitAndGamesAddConditions) {
    int counter = 0;
    eng::replay_conditions::add(
        "counterAtLeast", [&counter](const eng::Json& args, std::string& error) -> eng::Condition {
            if (!args.contains("value")) {
                error = "needs value";
                return {};
            }
            const int want = args["value"].get<int>();
            // The counter is held by reference, so each time the runner asks again it sees the
            // current value. A copy would stay at 0 and never reach 5.
            return [&counter, want](eng::World&) {
                return eng::ConditionResult{counter >= want,
                                            "counter is " + std::to_string(counter)};
            };
        });
    // The counter grows by one a frame, so it reaches 5 within the 10 frames allowed, but cannot
    // get near 100 within 3 more. The wait after that shows that the run continues past the
    // failure.
    eng::Json script = eng::Json::parse(R"({"steps": [
        {"expect": "counterAtLeast", "value": 5, "within": 10},
        {"expect": "counterAtLeast", "value": 100, "within": 3},
        {"waitSeconds": 0.5}
    ]})");
    ReplayWorld w(script);
    w.pump->events.connect([&](const SDL_Event&) {});
    eng::Object& ticker = w.fx.world->createObject("Ticker");
    struct Tick : eng::Component {
        int* n = nullptr;
        void update() override { ++*n; }
    };
    ticker.add<Tick>()->n = &counter;
    w.play();
    // The first expectation and the wait in seconds pass.
    EXPECT_EQ(w.runner->passed(), 2);
    EXPECT_EQ(w.runner->failed(), 1);
    // Steps are counted from 1 in the report, so the second entry of the script is "step 2".
    EXPECT_TRUE(reportHas(*w.runner, "step 2 (expect counterAtLeast) failed: counter is"));
    EXPECT_GE(w.fx.world->time().time, 0.5);
}

// A stand-in renderer in the Render phase: it draws a frame only when the
// runner wants it (or, with `drawsAll`, every frame), and the hook records
// whether the frame a screenshot takes was drawn.
struct LazyRenderer : eng::System {
    eng::ReplayRunner* runner = nullptr;
    bool drawsAll = false;
    bool drawn = false;
    std::vector<int> drawnFrames;
    int frame_ = 0;
    void frame(eng::Phase phase) override {
        if (phase != eng::Phase::Render) return;
        // The runner is asked during the Render phase, after its own work in the Input phase of
        // the same frame, so the answer takes in the steps just played.
        drawn = drawsAll || runner->wantsThisFrameDrawn();
        if (drawn) drawnFrames.push_back(frame_);
        ++frame_;
    }
};

TEST(Replay, OnlyTheFramesScreenshotsTakeAreDrawn) {
    struct Case {
        const char* name;
        const char* steps;
        int shots;
        size_t mostDrawn;  // frames drawn at most: before shots, at the end and one after
    };
    const Case cases[] = {
        {"after waits", R"([{"wait": 20}, {"screenshot": "a"}, {"wait": 20}, {"screenshot": "b"}])",
         2, 4},
        {"after a tap", R"([{"tap": "Door"}, {"screenshot": "a"}, {"wait": 30}])", 1, 3},
        {"after an expectation that holds",
         R"([{"wait": 10}, {"expect": "objectExists", "path": "Door"}, {"screenshot": "a"},
             {"wait": 10}])",
         1, 3},
        {"two in a row", R"([{"wait": 5}, {"screenshot": "a"}, {"screenshot": "b"}, {"wait": 5}])",
         2, 3},
        {"a bad step on the way", R"([{"wait": 5}, {"tap": 3}, {"screenshot": "a"}, {"wait": 5}])",
         1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayWorld w(eng::Json::parse(std::string(R"({"steps": )") + c.steps + "}"));
        w.record(w.box("Door", {0, 0}));
        auto& renderer = w.fx.world->addSystem<LazyRenderer>();
        renderer.runner = w.runner;
        // Tells the runner whether the latest picture is a real one. When it is not, a screenshot
        // has to wait for a drawn frame.
        w.runner->lastFrameDrawn = [&] { return renderer.drawn; };
        int shots = 0, stale = 0;
        eng::ReplayRunner::screenshotHook() = [&](const std::filesystem::path&) {
            ++shots;
            // A shot taken while the last frame was skipped would save an old picture; the test
            // allows none of these.
            if (!renderer.drawn) ++stale;
            return true;
        };
        w.play();
        w.frames();  // the frame after the run: its picture is the last one
        // The hook holds references to the counters and the renderer of this case, so it must be
        // cleared before they go out of scope.
        eng::ReplayRunner::screenshotHook() = nullptr;
        EXPECT_TRUE(w.runner->finished());
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(stale, 0);
        // For "after waits" this is one frame for each of the 2 shots, one at the end and one
        // after, 4 in all. Two shots in a row can share a picture, so that case allows 3.
        EXPECT_LE(renderer.drawnFrames.size(), c.mostDrawn);
        EXPECT_TRUE(renderer.drawn);
    }
}

TEST(Replay, AScreenshotAfterAnUndrawnFrameWaitsForADrawnOne) {
    ReplayWorld w(eng::Json::parse(R"({"steps": [{"wait": 3}, {"screenshot": "a"}]})"));
    // A renderer that drew nothing when the shot came: only asking again draws.
    bool drawn = false;
    int asked = 0, stale = 0;
    w.runner->lastFrameDrawn = [&] {
        ++asked;
        return drawn;
    };
    eng::ReplayRunner::screenshotHook() = [&](const std::filesystem::path&) {
        if (!drawn) ++stale;
        return true;
    };
    for (int i = 0; i < 20 && !w.runner->finished(); ++i) {
        w.frames();
        // A frame counts as drawn only after the runner has asked about the last one and then
        // wants the next. The first question is thus answered with false, and the shot has to be
        // held back until a later frame.
        drawn = asked > 0 && w.runner->wantsThisFrameDrawn();
    }
    eng::ReplayRunner::screenshotHook() = nullptr;
    // Both steps pass, so waiting for a drawn frame does not count as a failure of the screenshot
    // step.
    EXPECT_EQ(w.runner->passed(), 2);
    EXPECT_EQ(w.runner->failed(), 0);
    EXPECT_EQ(stale, 0);
}

TEST(Replay, ScreenshotsGoThroughTheRenderersHook) {
    testkit::TempDir dir;
    std::vector<std::filesystem::path> shots;
    eng::ReplayRunner::screenshotHook() = [&](const std::filesystem::path& p) {
        shots.push_back(p);
        return true;
    };
    eng::ReplayRunner runner(eng::Json::parse(R"({"steps": [{"screenshot": "door_open"}]})"),
                             "shots.json", dir.path());
    testkit::WorldFixture fx;
    fx.world->createScene("Test");
    // The runner is not a system of this world, so its frame is called by hand. One Input phase is
    // enough to play the single step, and the hook has to be in place by then.
    runner.frame(eng::Phase::Input);
    eng::ReplayRunner::screenshotHook() = nullptr;
    ASSERT_EQ(shots.size(), 1u);
    // The script gives a bare name; the runner adds the folder it was built with and the .png
    // ending.
    EXPECT_EQ(shots[0], dir.path() / "door_open.png");
    EXPECT_EQ(runner.passed(), 1);
    EXPECT_TRUE(runner.finished());
}

}  // namespace
