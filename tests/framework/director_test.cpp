// The director: start-up and its two fatal errors, screen adaptation, the
// camera of each scene, the frame pump, application notices, and Loom.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/screen.h"
#include "framework/director/loom.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"
#include "testkit/testkit.h"

using namespace Vantor;

namespace {

// The order of the scenes matters: LoadScene(1) is expected to reach "Second".
const char* kSettings = R"({
  "applicationIdentifier": "com.vantor.tesk.test",
  "scenes": [{"name": "First", "path": "Scenes/First"}, {"name": "Second", "path": "Scenes/Second"}],
  "tags": ["Untagged", "MainCamera"]
})";
// The camera's z is 0 here, so the -10 seen after a load can only come from CameraPosZ in the
// configuration.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [1, 2, 0]}}]})";

// What the test launch class and the hooks saw.
struct Seen {
    int startUps = 0;
    std::vector<std::string> events;
    // Written by the audio hook, LateProbe and Ticker alike, which makes their relative order
    // within a frame visible.
    std::vector<std::string> order;
    int cameraCalls = 0, raycasterCalls = 0, inputCalls = 0, canvasCalls = 0, audioCreated = 0,
        audioUpdates = 0;
    float cameraSize = 0, farClip = 0;
};
// The launch class and the probes have no reference to the fixture, so they report through this
// pointer. It is valid only between SetUp and TearDown.
Seen* g_seen = nullptr;

// Stands in for a game's launch class. StartUp counts its calls and subscribes one recording
// handler to four director notices, so a test can compare the exact sequence of tags.
class TestLaunch : public VTLaunchApp {
public:
    void StartUp() override {
        ++g_seen->startUps;
        for (const char* tag :
             {VTDirector::Application_EnterBackground, VTDirector::Application_EnterForeground,
              VTDirector::Application_Exite, VTDirector::ExitCurrentScene})
            VTEventManager::SP().AddEvent(
                tag, [](const std::string& t, const VTEventArgs&) { g_seen->events.push_back(t); },
                this);
    }
};

// Builds the text of VTEngineConfig.json. Mode 0 is FixHeight and 1 is FixWidth; the far plane of
// 1000 and camera z of -10 are fixed because the scene tests compute with them.
std::string config(const std::string& launch, int mode = 0, bool eventSystem = true) {
    return R"({"m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": )" +
           std::to_string(mode) + R"(, "m_UseEventSystem": )" + (eventSystem ? "true" : "false") +
           R"(, "m_CameraFar": 1000, "m_AssemblyName": "TeskTests", "m_LaunchClassName": ")" +
           launch + R"(", "CameraPosZ": -10})";
}

class DirectorTest : public ::testing::Test {
protected:
    // Prepares all that start-up needs except VTEngineConfig.json. That file is written by
    // start(), which lets a test leave it out and see the first fatal error.
    void SetUp() override {
        g_seen = &seen;
        VTLaunchRegistry::Register<TestLaunch>("TeskTests", "TestLaunch");
        eng::screen::setSize({640, 1136});
        fx.content.write("ProjectSettings.json", kSettings);
        fx.content.write("Scenes/First.json", kScene);
        fx.content.write("Scenes/Second.json", kScene);
        fx.world->setSettings(
            eng::ProjectSettings::load(fx.content.path() / "ProjectSettings.json"));
        // The hooks replace input, audio, canvas and camera work with counters, so the tests need
        // no real implementation of them. They capture this fixture and must be cleared before it
        // goes away.
        auto& h = VTDirector::Hooks();
        h.addInputModule = [this](eng::Object& go) {
            ++seen.inputCalls;
            // The input module has to be added to the director's own object, which is recognised
            // by its name.
            EXPECT_EQ(go.name(), "VTDirectorGo");
            return eng::Ref<VTInputModule>();
        };
        h.createAudioManager = [this](eng::Object&) { ++seen.audioCreated; };
        h.updateAudioManager = [this] {
            ++seen.audioUpdates;
            seen.order.push_back("audio");
        };
        h.createUICanvas = [this](VTDirector&) {
            ++seen.canvasCalls;
            return eng::Ref<VTUICanvas>();
        };
        h.addRaycaster = [this](eng::Object&) { ++seen.raycasterCalls; };
        h.configureCamera = [this](eng::Object&, float size, float farClip) {
            ++seen.cameraCalls;
            seen.cameraSize = size;
            seen.farClip = farClip;
        };
    }
    // The director goes down first, while the hooks and g_seen it might still reach are in place.
    // Hooks and launch registration are static and would otherwise carry over into the next test.
    void TearDown() override {
        VTDirector::Shutdown();
        VTDirector::Hooks() = {};
        VTLaunchRegistry::Unregister("TeskTests", "TestLaunch");
        eng::screen::setSize({640, 1136});
        g_seen = nullptr;
    }
    // The configuration must be on disk before Initialize reads it. The result is false when
    // start-up meets a fatal error, and tests of those errors rely on that.
    bool start(const std::string& cfg) {
        fx.content.write("VTEngineConfig.json", cfg);
        return VTDirector::Initialize();
    }

    // Declared before fx, so the world is destroyed while this record still exists.
    Seen seen;
    testkit::WorldFixture fx;
};

}  // namespace

TEST_F(DirectorTest, StartsTheRegisteredLaunchClass) {
    ASSERT_TRUE(start(config("TestLaunch")));
    VTDirector* d = VTDirector::SP();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Started());
    EXPECT_EQ(seen.startUps, 1);
    EXPECT_EQ(seen.inputCalls, 1);
    EXPECT_EQ(seen.audioCreated, 1);
    EXPECT_EQ(seen.canvasCalls, 1);
    ASSERT_NE(d->Root(), nullptr);
    EXPECT_EQ(d->Root()->m_Director, d);
    // The root lives in the persistent scene, outside the scenes that LoadScene replaces.
    EXPECT_EQ(d->Root()->object().scene(), &fx.world->persistentScene());
    EXPECT_EQ(d->EngineConfig()->LaunchClassName(), "TestLaunch");
    // A second call changes nothing.
    testkit::LogCapture log;
    EXPECT_TRUE(VTDirector::Initialize());
    EXPECT_EQ(seen.startUps, 1);
}

// Calls Initialize directly instead of start(), so no configuration file exists. The director
// object is still made, but none of the hooks for audio or canvas has run.
TEST_F(DirectorTest, MissingConfigurationStopsBeforeAnythingElse) {
    testkit::LogCapture log;
    EXPECT_FALSE(VTDirector::Initialize());
    EXPECT_NE(
        std::find(log.lines().begin(), log.lines().end(), "Resources文件夹下没有引擎配置文件!"),
        log.lines().end());
    VTDirector* d = VTDirector::SP();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->FrameworkReady());
    EXPECT_EQ(seen.audioCreated, 0);
    EXPECT_EQ(seen.canvasCalls, 0);
    EXPECT_EQ(seen.startUps, 0);
    // Frames run, and the half-started director does nothing in them.
    fx.frames(2);
    EXPECT_EQ(seen.audioUpdates, 0);
}

// The second fatal error comes later than the first: audio and canvas already exist when the
// launch class is looked up. FrameworkReady and Started therefore differ here, and the frame pump
// still updates audio.
TEST_F(DirectorTest, MissingLaunchClassLeavesTheFrameworkUp) {
    testkit::LogCapture log;
    EXPECT_FALSE(start(config("NoSuchLaunch")));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "你没有设置游戏启动类!"),
              log.lines().end());
    // The second message names the assembly and class that were looked up, here "TeskTests" and
    // "NoSuchLaunch".
    EXPECT_TRUE(log.contains("no launch class is registered as 'TeskTests' / 'NoSuchLaunch'"));
    VTDirector* d = VTDirector::SP();
    EXPECT_TRUE(d->FrameworkReady());
    EXPECT_FALSE(d->Started());
    EXPECT_EQ(d->LaunchApp(), nullptr);
    EXPECT_EQ(seen.canvasCalls, 1);
    fx.frames(1);
    EXPECT_EQ(seen.audioUpdates, 1);
}

// The name is registered, so the lookup succeeds, but the factory returns an empty pointer. That
// has to end in the same error as an unknown name and not in a call through null.
TEST_F(DirectorTest, LaunchFactoryThatMakesNothingIsAMissingLaunchClass) {
    VTLaunchRegistry::Register("TeskTests", "Broken",
                               [] { return std::unique_ptr<VTLaunchApp>(); });
    testkit::LogCapture log;
    EXPECT_FALSE(start(config("Broken")));
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "你没有设置游戏启动类!"),
              log.lines().end());
    EXPECT_FALSE(VTDirector::SP()->Started());
    VTLaunchRegistry::Unregister("TeskTests", "Broken");
}

TEST_F(DirectorTest, ConfigMembersOfTheWrongTypeKeepTheirDefaults) {
    testkit::LogCapture log;
    // One member has the wrong type and the other is a number outside 0 and 1. Both are reported
    // and start-up goes on.
    ASSERT_TRUE(start(R"({"m_CameraFar": "far", "m_ScreenAdaptationEnum": 7,
        "m_AssemblyName": "TeskTests", "m_LaunchClassName": "TestLaunch"})"));
    EXPECT_TRUE(log.contains("VTEngineConfig.json: m_CameraFar: expected a number"));
    EXPECT_TRUE(log.contains("m_ScreenAdaptationEnum: expected 0 (FixHeight) or 1 (FixWidth)"));
    EXPECT_EQ(VTDirector::SP()->EngineConfig()->CameraFar(), 1000.0f);
}

// ---- screen adaptation ----------------------------------------------------------------

struct AdaptCase {
    const char* name;
    float w, h;
    int mode;
    // match is 0 when the width decides the scale and 1 when the height does. uiScale is the
    // reference side divided by the same side of the screen, and cameraSize is half the visible
    // height at 100 pixels to the unit.
    float match, uiScale, cameraSize;
};
// GoogleTest finds this by overload lookup and prints the case name on failure; without it the
// struct would appear as raw bytes.
void PrintTo(const AdaptCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectorAdaptation : public DirectorTest, public ::testing::WithParamInterface<AdaptCase> {};

TEST_P(DirectorAdaptation, MatchesWidthOrHeight) {
    const AdaptCase& c = GetParam();
    // The size has to be set before start(), because the expected values are read straight after
    // start-up with no call to UpdateScale.
    eng::screen::setSize({c.w, c.h});
    ASSERT_TRUE(start(config("TestLaunch", c.mode)));
    VTDirector* d = VTDirector::SP();
    EXPECT_FLOAT_EQ(d->MatchWidthOrHeight(), c.match);
    EXPECT_FLOAT_EQ(d->UIScale(), c.uiScale);
    EXPECT_FLOAT_EQ(d->CameraSize(), c.cameraSize);
    EXPECT_FLOAT_EQ(d->LastWidth(), c.w);
    EXPECT_FLOAT_EQ(d->LastHeight(), c.h);
}

// The reference is 640 by 1136, a height-to-width ratio of 1.775. TallPhone has 2160 / 1080 = 2,
// so width decides: scale 640 / 1080 and camera size 2 * 640 / 200 = 6.4. Tablet has 1.333, so
// height decides: 1136 / 2048 and 1136 / 200 = 5.68. In mode 1 the same tablet stays on width,
// giving 1.333 * 640 / 200, about 4.27, while the 2048 by 1024 screen goes over to height.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectorAdaptation,
    ::testing::Values(AdaptCase{"TallPhone", 1080, 2160, 0, 0, 640.f / 1080, 6.4f},
                      AdaptCase{"Tablet", 1536, 2048, 0, 1, 1136.f / 2048, 5.68f},
                      AdaptCase{"ExactRatio", 640, 1136, 0, 1, 1, 5.68f},
                      AdaptCase{"FixWidthTall", 1080, 2160, 1, 0, 640.f / 1080, 6.4f},
                      AdaptCase{"FixWidthWide", 2048, 1024, 1, 1, 1136.f / 1024, 5.68f},
                      AdaptCase{"FixWidthTablet", 1536, 2048, 1, 0, 640.f / 1536,
                                (2048.f / 1536) * 640 / 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, UpdateScaleOnlyActsOnANewScreenSize) {
    eng::screen::setSize({1080, 2160});
    ASSERT_TRUE(start(config("TestLaunch")));
    VTDirector* d = VTDirector::SP();
    // The size is still the one used at start-up, so the camera size stays at 6.4.
    d->UpdateScale();
    EXPECT_FLOAT_EQ(d->CameraSize(), 6.4f);
    // From ratio 2 to 1.333 the deciding side changes from width to height, which moves match to 1
    // and the camera size to 5.68.
    eng::screen::setSize({1536, 2048});
    d->UpdateScale();
    EXPECT_FLOAT_EQ(d->CameraSize(), 5.68f);
    EXPECT_FLOAT_EQ(d->MatchWidthOrHeight(), 1);
}

// ---- scenes -------------------------------------------------------------------------

TEST_F(DirectorTest, EachNewSceneGetsItsCameraConfigured) {
    ASSERT_TRUE(start(config("TestLaunch")));
    int ready = 0;
    // Lambdas cannot be compared, so the delegate gets an identity from an owner and a number. The
    // -= further down needs it to find the entry.
    auto onReady = SceneIsReadyHandle::Keyed(this, 1, [&] { ++ready; });
    VTDirector::SceneIsReadyMethod += onReady;
    VTDirector* d = VTDirector::SP();
    d->LoadScene("First");
    EXPECT_EQ(d->CurScene()->name(), "First");
    ASSERT_NE(d->MainCamera(), nullptr);
    // x and y are kept from the scene file; only z is replaced.
    EXPECT_EQ(d->MainCamera()->transform().position(), (eng::Vec3{1, 2, -10}));
    EXPECT_EQ(seen.cameraCalls, 1);
    EXPECT_EQ(seen.raycasterCalls, 1);
    EXPECT_FLOAT_EQ(seen.cameraSize, 5.68f);
    // The far plane is moved out by the camera's distance from z = 0: 1000 + 10 = 1010.
    EXPECT_FLOAT_EQ(seen.farClip, 1010);
    EXPECT_EQ(ready, 1);
    // "ExitCurrentScene" fires before every load made through the director.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"ExitCurrentScene"}));
    // The callback list is static and the callback refers to a local, so it has to be taken out
    // before the test ends. Removing it before the second load also shows that ready stays at 1.
    VTDirector::SceneIsReadyMethod -= onReady;
    d->LoadScene(1);
    EXPECT_EQ(d->CurScene()->name(), "Second");
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(seen.cameraCalls, 2);
}

TEST_F(DirectorTest, NoRaycasterWithoutTheEventSystem) {
    // The third argument switches the event system off. Camera set-up does not depend on it and
    // still happens once.
    ASSERT_TRUE(start(config("TestLaunch", 0, false)));
    VTDirector::SP()->LoadScene("First");
    EXPECT_EQ(seen.raycasterCalls, 0);
    EXPECT_EQ(seen.cameraCalls, 1);
}

namespace {
// Endless by design; it ends when the routine is stopped. The pointer is copied into the coroutine
// frame, so the counter it points to must outlive the routine.
eng::Routine countFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await eng::nextFrame();
    }
}
}  // namespace

TEST_F(DirectorTest, RoutinesOnTheDirectorSurviveSceneChanges) {
    ASSERT_TRUE(start(config("TestLaunch")));
    VTDirector* d = VTDirector::SP();
    d->LoadScene("First");
    int frames = 0;
    const eng::RoutineId id = d->StartRoutine(countFrames(&frames), "count");
    fx.frames(2);
    d->LoadScene("Second");
    fx.frames(2);
    // Two frames ran on each side of the scene change. A routine tied to the first scene would
    // have stopped at about half this count.
    EXPECT_GE(frames, 4);
    d->StopRoutine(id);
    // The count is saved after the stop, so two further frames would reveal a routine that still
    // runs.
    const int stopped = frames;
    fx.frames(2);
    EXPECT_EQ(frames, stopped);
}

// ---- the pump and notices ------------------------------------------------------------

namespace {
// Leaves a mark in the late update and asks the bus to remove its registrations. Such a removal
// stays pending until the bus runs its Update.
struct LateProbe : eng::Component {
    void lateUpdate() override {
        g_seen->order.push_back("component");
        VTEventManager::SP().RemoveAllEvent(this);
    }
};
// Records whether removals are still pending at the moment the schedule runs, so the bus state
// becomes part of the compared order.
struct Ticker {
    void tick(float) {
        g_seen->order.push_back(VTEventManager::SP().PendingRemovals() == 0
                                    ? "schedule, bus clean"
                                    : "schedule, bus dirty");
    }
};
}  // namespace

TEST_F(DirectorTest, PumpRunsAfterLateUpdatesInItsOrder) {
    ASSERT_TRUE(start(config("TestLaunch")));
    VTDirector::SP()->LoadScene("First");
    auto* probe = fx.world->createObject("Probe").add<LateProbe>();
    VTEventManager::SP().AddEvent(
        "T", [](const std::string&, const VTEventArgs&) {}, probe);
    Ticker ticker;
    VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&Ticker::tick, &ticker), &ticker, false);
    fx.frames(2);  // the probe starts in the first frame
    // The start-up frames are dropped, so the comparison covers exactly one frame.
    seen.order.clear();
    fx.frames(1);
    // Component late updates come first, then the schedule, then audio.
    EXPECT_EQ(seen.order, (std::vector<std::string>{"component", "schedule, bus clean", "audio"}));
}

TEST_F(DirectorTest, BackKeyCallsItsHandlersOnlyWhenThereAreSome) {
    ASSERT_TRUE(start(config("TestLaunch")));
    VTDirector* d = VTDirector::SP();
    d->NotifyEscapeDown();
    fx.frames(1);  // nobody listens: nothing happens
    int presses = 0;
    auto onBack = EscapeButtonHandle::Keyed(this, 2, [&] { ++presses; });
    VTDirector::EscapeButtonMethod += onBack;
    // The handler was absent for the first press, and that press is not kept for it. This second
    // one is delivered once although two frames follow, so presses ends at 1.
    d->NotifyEscapeDown();
    fx.frames(2);
    EXPECT_EQ(presses, 1);
    VTDirector::EscapeButtonMethod -= onBack;
}

TEST_F(DirectorTest, PauseResumeAndQuitNotices) {
    ASSERT_TRUE(start(config("TestLaunch")));
    fx.world->notifyPause(true);
    fx.world->notifyPause(false);
    // Quitting is announced with the same tag as pausing. TestLaunch also listens for
    // Application_Exite, and the list shows that it is not sent here.
    fx.world->notifyQuit();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"Application_EnterBackground",
                                                     "Application_EnterForeground",
                                                     "Application_EnterBackground"}));
}

// ---- the headless runner --------------------------------------------------------------

TEST_F(DirectorTest, HeadlessRunnerStartsTheLaunchClassAndPumpsEveryFrame) {
    // Drops the fixture's counting hooks, so the director has to start with none set.
    VTDirector::Hooks() = {};
    fx.content.write("VTEngineConfig.json", config("TestLaunch"));
    testkit::TempDir data;
    // Keeps whatever the run stores inside a temporary directory. The setting is global and is put
    // back at the end.
    eng::platform::setPersistentDataPath(data.path());
    eng::AppOptions options;
    options.headless = true;
    options.frames = 5;
    options.contentRoot = fx.content.path();
    int ticks = 0;
    struct Counter {
        int* n;
        void tick(float) { ++*n; }
    } counter{&ticks};
    int escapes = 0;
    {
        eng::Application app(options);
        const int rc = app.run([&](eng::World& world) {
            // A fatal assertion inside a lambda returns from the lambda only. If Boot fails, the
            // rest of this set-up is skipped and the runner continues.
            ASSERT_TRUE(VTDirector::Boot(world));
            VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&Counter::tick, &counter),
                                              &counter, false);
            VTDirector::EscapeButtonMethod +=
                EscapeButtonHandle::Keyed(&escapes, 0, [&] { ++escapes; });
            // SDL copies the event into its queue, so the local may go out of scope. The press
            // then travels the ordinary input path instead of calling NotifyEscapeDown directly.
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(seen.startUps, 1);
        // One tick for each of the five frames, the first included.
        EXPECT_EQ(ticks, 5);
        EXPECT_EQ(escapes, 1);
        // Nobody called LoadScene: the runner itself opened the first scene of the project
        // settings. That load does not go through the director, so no ExitCurrentScene appears in
        // the events below.
        EXPECT_EQ(VTDirector::SP()->CurScene()->name(), "First");
        // Quitting at the end is reported as going to the background.
        EXPECT_EQ(seen.events, (std::vector<std::string>{"Application_EnterBackground"}));
        // The director is shut down inside this block, before the application is destroyed.
        // TearDown calls Shutdown again, so a repeated call has to be harmless.
        VTDirector::Shutdown();
    }
    eng::platform::setPersistentDataPath({});
}

// ---- Loom ----------------------------------------------------------------------------

class LoomTest : public ::testing::Test {
protected:
    // Loom's state is static. Restoring the limit of 8 keeps the test that lowers it from
    // affecting later ones.
    void TearDown() override {
        Loom::Shutdown();
        Loom::maxThreads = 8;
    }
    testkit::WorldFixture fx;
};

TEST_F(LoomTest, QueuedItemsRunOnTheMainThreadInOrder) {
    // Loom is brought up on the main thread before another thread starts to queue work.
    ASSERT_NE(Loom::Current(), nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool onMain = true;
    std::thread other([&] {
        for (int i = 0; i < 3; ++i)
            Loom::QueueOnMainThread(
                [&](const std::any& p) {
                    // Accumulates over the callbacks, so one run on the wrong thread leaves it
                    // false. It starts as true, and the check of order is what shows that the
                    // callbacks ran.
                    onMain = onMain && std::this_thread::get_id() == mainThread;
                    // The value travels as std::any and must be read back as exactly int; any
                    // other type would throw.
                    order.push_back(std::any_cast<int>(p));
                },
                i);
    });
    other.join();
    // The thread has finished queuing, yet nothing ran: items wait for the next frame.
    EXPECT_TRUE(order.empty());
    fx.frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(LoomTest, DelayedItemWaitsForItsTime) {
    Loom::Initialize();
    fx.frames(1);
    // World time moves only with frames, so this is also the time at which the other thread queues
    // its item.
    const double queuedAt = fx.world->time().time;
    double ranAt = -1;
    std::thread other([&] {
        Loom::QueueOnMainThread([&](const std::any&) { ranAt = fx.world->time().time; }, {}, 0.5f);
    });
    other.join();
    // Half a second is about 30 frames at 60 per second. The bound of 60 keeps a lost item from
    // looping forever, and -1 marks that it has not run yet.
    for (int i = 0; i < 60 && ranAt < 0; ++i) fx.frames(1);
    ASSERT_GE(ranAt, 0);
    EXPECT_GE(ranAt, queuedAt + 0.5 - 1e-6);
    // The item may be late by less than one frame, since it can run only on a frame boundary. The
    // 1e-6 absorbs rounding.
    EXPECT_LT(ranAt, queuedAt + 0.5 + 1.0 / 60 + 1e-6);  // the first frame at or after
}

TEST_F(LoomTest, RunAsyncKeepsToMaxThreads) {
    // Set before the first job is started, so the limit holds for all eight.
    Loom::maxThreads = 2;
    std::atomic<int> running{0}, most{0}, done{0};
    std::mutex m;
    std::condition_variable finished;
    const int jobs = 8;
    for (int i = 0; i < jobs; ++i)
        Loom::RunAsync([&] {
            const int now = ++running;
            int seenMost = most.load();
            // Raises the recorded maximum without a lock. A failed exchange reloads seenMost, and
            // the loop ends once the stored value is at least now.
            while (now > seenMost && !most.compare_exchange_weak(seenMost, now)) {
            }
            // Keeps each job alive for a while so that jobs overlap; otherwise a broken limit
            // could go unnoticed.
            for (int spin = 0; spin < 20000; ++spin) std::this_thread::yield();
            --running;
            // The count changes under the mutex that the waiter holds while testing it, so the
            // wake-up cannot fall between its test and its sleep.
            std::lock_guard<std::mutex> g(m);
            ++done;
            finished.notify_all();
        });
    std::unique_lock<std::mutex> g(m);
    finished.wait(g, [&] { return done.load() == jobs; });
    EXPECT_LE(most.load(), 2);
    EXPECT_GE(most.load(), 1);
}

// ---- multicast callbacks ---------------------------------------------------------------

TEST(Multicast, UnsubscribingTakesOutTheLastEqualEntry) {
    VTMulticast<void()> list;
    std::vector<int> calls;
    int owner = 0;
    auto one = VTDelegate<void()>::Keyed(&owner, 1, [&] { calls.push_back(1); });
    auto two = VTDelegate<void()>::Keyed(&owner, 2, [&] { calls.push_back(2); });
    list += one;
    list += two;
    list += one;
    // The list is one, two, one. Taking out the last match leaves one, two; taking out the first
    // would give the order 2, 1.
    list -= one;
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    list -= VTDelegate<void()>::Keyed(&owner, 3, [] {});  // not there: nothing changes
    EXPECT_EQ(list.size(), 2u);
}

TEST(Multicast, ConcurrentSubscribersAreNeverLost) {
    VTMulticast<void()> list;
    // Sized once, so the addresses used as owners stay fixed. Owner and k together make all 1600
    // delegates distinct.
    std::vector<int> owners(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k)
                list += VTDelegate<void()>::Keyed(&owners[t], static_cast<size_t>(k), [] {});
        });
    for (auto& th : threads) th.join();
    // Read after the joins. A lost update between two threads would leave fewer than 1600 entries.
    EXPECT_EQ(list.size(), 8u * 200u);
}
