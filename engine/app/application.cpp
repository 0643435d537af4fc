/*
 * Reads the command line, builds a World with its systems, and drives it frame by frame until
 * something asks to quit or the frame limit is reached. The constructor starts SDL and registers
 * the systems; run() then takes the data folder's lock, loads a scene and loops. Within a frame,
 * the Input phase drains SDL's queue into the world and the input system and clears the window,
 * and EndOfFrame presents it. The exit code is shared by the whole process, so a replay can set it
 * while run() is still looping.
 */
#include "engine/app/application.h"

#include <charconv>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/app/platform.h"
#include "engine/app/preferences.h"
#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/core/json_asset.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/fsm/fsm_report.h"
#include "engine/gui/graphic.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/loc/localization.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/replay/replay_runner.h"
#include "engine/tween/tween_system.h"

namespace eng {

std::string usage(std::string_view program) {
    return "usage: " + std::string(program) +
           " [--headless] [--frames N] [--content DIR] [--scene NAME] [--replay FILE]\n"
           "       [--screenshot-dir DIR] [--help]\n"
           "  --headless            run without a window or sound (tests, screenshots)\n"
           "  --frames N            stop after N frames\n"
           "  --content DIR         read the content from DIR instead of content/\n"
           "  --scene NAME          start on that scene instead of the first one\n"
           "  --replay FILE         play a scripted replay; exit non-zero when a step fails\n"
           "  --screenshot-dir DIR  where a replay's screenshots go\n"
           "  -h, --help            print this and exit\n";
}

// Scans left to right and returns at the first bad argument or help flag it meets. A repeated
// option keeps its last value.
std::optional<AppOptions> parseArgs(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value so the loop does not read it as an option. The next word is
        // taken whatever it looks like: "--scene --headless" asks for a scene named "--headless".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Asking for help wins over anything else on the line.
            AppOptions help;
            help.help = true;
            return help;
        } else if (a == "--frames") {
            const std::string* v = value("a frame count");
            if (!v) return std::nullopt;
            long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // from_chars stops quietly at the first character that is not a digit, so "12x" gives
            // 12 and only the end check refuses it. It also accepts a minus sign; a negative count
            // must be refused here because run() takes one to mean no limit. "0" is valid and runs
            // no frames.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--content") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.contentRoot = *v;
        } else if (a == "--screenshot-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            o.screenshotDir = *v;
        } else if (a == "--replay") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.replayFile = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

namespace {
// Read by run() only after a normal end; its early failures return 1 directly.
int g_exitCode = 0;
}

void setExitCode(int code) {
    g_exitCode = code;
}
int exitCode() {
    return g_exitCode;
}

// ---- EventPump -------------------------------------------------------------

void EventPump::frame(Phase phase) {
    // World systems are called for several phases of a frame; the queue is drained in just this
    // one.
    if (phase != Phase::Input) return;
    World* w = World::current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                w->requestQuit();
                break;
            // The pause goes out before the app leaves the foreground, the resume only once it is
            // back.
            case SDL_APP_WILLENTERBACKGROUND:
                w->notifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                w->notifyPause(false);
                break;
            case SDL_APP_TERMINATING:
                w->requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    w->notifyFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    w->notifyFocus(false);
                break;
            default:
                break;
        }
        // Events handled above are passed on too, after the world has had its notice.
        events.emit(e);
    }
}

// ---- Window ----------------------------------------------------------------

Window::Window(const std::string& title, Vec2 design) {
    // Portrait design size, scaled to fit the usable part of the display.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The 1.0 keeps the window from growing past the design size; the other two leave a margin
    // around it. A 1080x1920 design on a 1920x1040 area gets min(1, 1.69, 0.498), so the window is
    // 538x956. The max below keeps a tiny scale from giving a zero side.
    const float scale = std::min({1.0f, usable.w * 0.95f / design.x, usable.h * 0.92f / design.y});
    const int w = std::max(1, static_cast<int>(design.x * scale));
    const int h = std::max(1, static_cast<int>(design.y * scale));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failure leaves the pointers null instead of throwing. ok() then tells the caller, frame()
    // does nothing and the destructor skips what was not made.
    if (!window_) {
        log::error("No window: ", SDL_GetError());
        return;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is created without vsync, so the delay at the end of run()'s loop is
    // what paces it.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) log::error("No renderer: ", SDL_GetError());
}

Window::~Window() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    // Asks for output pixels rather than the window's size, because the two differ on a high-DPI
    // display. Without a renderer the result is zero by zero.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::frame(Phase phase) {
    if (!renderer_) return;
    if (phase == Phase::Input) {
        // Refreshed every frame, so a resized window is picked up without handling a resize event.
        screen::setSize(pixelSize());
        auto c8 = [](float v) {
            // Clamps, then rounds to the nearest step: 0.12 becomes 30.6, plus 0.5 is 31.1, stored
            // as 31.
            return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        SDL_SetRenderDrawColor(renderer_, c8(clearColor.r), c8(clearColor.g), c8(clearColor.b),
                               255);
        SDL_RenderClear(renderer_);
    } else if (phase == Phase::EndOfFrame) {
        SDL_RenderPresent(renderer_);
    }
}

// ---- Application ---

namespace {

// Replays take their screenshots from what was drawn last and aim taps at UI
// graphics by their place on screen.
// A headless run without a screenshot folder draws nothing, so its
// screenshot steps are skipped rather than failed.
void connectReplayToRenderer(ReplayRunner& replay, World& world, bool drawsPixels) {
    auto* renderer = world.system<render::RenderSystem>();
    // The hook belongs to the class, not to one runner. Clearing it first drops one left by an
    // earlier Application, whose captured renderer would be gone.
    ReplayRunner::screenshotHook() = nullptr;
    if (renderer && drawsPixels)
        ReplayRunner::screenshotHook() = [renderer](const std::filesystem::path& file) {
            SDL_Surface* shot = renderer->capture();
            // No captured picture counts as a failed screenshot. Otherwise the surface is ours to
            // free, whether or not the PNG was written.
            if (!shot) return false;
            const bool ok = render::RenderSystem::writePng(shot, file);
            SDL_FreeSurface(shot);
            return ok;
        };
    // Keeps the runner's own lookup so the new one can fall back on it for objects without a
    // graphic, or whose graphic is inactive or has no area.
    auto sceneOrCollider = replay.objectScreenPoint;
    replay.objectScreenPoint = [sceneOrCollider](Object& o) -> std::optional<Vec2> {
        if (auto* graphic = o.get<gui::Graphic>(); graphic && graphic->isActiveAndEnabled()) {
            const Rect r = graphic->screenRect();
            // Aims at the centre: a graphic at (100, 20) sized 50x10 is tapped at (125, 25).
            if (r.w > 0 && r.h > 0) return Vec2{r.x + r.w / 2, r.y + r.h / 2};
        }
        return sceneOrCollider(o);
    };
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {
    const Uint32 flags = options_.headless ? SDL_INIT_EVENTS | SDL_INIT_TIMER
                                           : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    // A failed start is logged but not fatal: the world is still built, only without a window.
    sdlReady_ = SDL_Init(flags) == 0;
    if (!sdlReady_) log::error("SDL could not start: ", SDL_GetError());
    platform::setHeadless(options_.headless);
    WorldConfig config;
    config.contentRoot = options_.contentRoot;
    config.headless = options_.headless;
    world_ = std::make_unique<World>(config);
    // Must come before anything asks for the data folder, which is named after this id. A refusal
    // is remembered here and makes run() stop at once.
    packageIdOk_ = platform::setPackageId(world_->settings().applicationIdentifier);
    // The interface's fixed texts, when the content ships them.
    if (world_->resources().exists("Localization/Terms", JsonAsset::extensions()))
        Localization::shared().load(world_->resources(), "Localization/Terms");
    auto& pump = world_->addSystem<EventPump>();
    Input& input = world_->addSystem<Input>();
    // Capturing the Input by reference works because the world owns both it and the pump.
    pump.events.connect([&input](const SDL_Event& e) { input.handleEvent(e); });
    world_->addSystem<EventSystem>();
    world_->addSystem<Physics2D>();
    // The runner's presence doubles as the replay flag: the code below and run() look the system
    // up instead of checking the option again.
    if (!options_.replayFile.empty())
        world_->addSystem<ReplayRunner>(options_.replayFile, options_.screenshotDir);
    // Animation phase order: animators, then tweens, then particles.
    world_->addSystem<AnimationSystem>();
    world_->addSystem<TweenSystem>();
    world_->addSystem<ParticleRunner>();
    world_->addSystem<AudioSystem>(*world_, !options_.headless && sdlReady_);
    if (!options_.headless && sdlReady_) {
        Window& win = world_->addSystem<Window>(world_->settings().productName,
                                                world_->settings().referenceResolution);
        // A failed window stays registered but idle. No render system is added for it, so the
        // fallback below supplies one.
        if (!win.ok()) log::error("Running without a window");
        if (win.ok())
            world_->addSystem<render::RenderSystem>(render::makeSdlBackend(win.sdlRenderer()),
                                                    options_.screenshotDir);
    }
    // Also reached in a windowed run whose window, renderer or SDL start failed, so there is a
    // render system on every path.
    if (!world_->system<render::RenderSystem>()) {
        // Headless: the null back end, or offscreen software rendering when
        // screenshots are wanted.
        if (!options_.screenshotDir.empty())
            world_->addSystem<render::RenderSystem>(render::makeSoftwareBackend(),
                                                    options_.screenshotDir);
        else
            world_->addSystem<render::RenderSystem>(render::makeNullBackend());
    }
    if (auto* replay = world_->system<ReplayRunner>()) {
        connectReplayToRenderer(*replay, *world_,
                                !options_.headless || !options_.screenshotDir.empty());
        // Offscreen, software drawing is most of a run's time: only the
        // frames a screenshot may take are drawn.
        auto* renderer = world_->system<render::RenderSystem>();
        if (options_.headless && !options_.screenshotDir.empty() && renderer) {
            // The two are tied both ways: the renderer asks the replay whether to draw, and the
            // replay can ask whether the last frame was drawn. Both callbacks hold plain pointers
            // to systems of the same world.
            renderer->drawOnlyWhen([replay] { return replay->wantsThisFrameDrawn(); });
            replay->lastFrameDrawn = [renderer] { return renderer->lastFrameDrawn(); };
        }
    }
}

Application::~Application() {
    // The world goes first because its Window destroys SDL objects, which has to happen while SDL
    // is still running. Left to the member's own destructor, it would come after SDL_Quit.
    world_.reset();
    if (sdlReady_) SDL_Quit();
}

// Each early return gives 1 and skips the quit notice and the saving of preferences at the end.
int Application::run(const std::function<void(World&)>& startup) {
    World& w = *world_;
    if (!packageIdOk_) {
        log::error(
            "ProjectSettings.json: applicationIdentifier must be a plain name; not starting");
        return 1;
    }
    // One process per data folder: two would write over each other's saves.
    // Without a data folder nothing is saved this session, so there is nothing to lock.
    const std::filesystem::path dataFolder = platform::persistentDataPath();
    // Declared at function level so the lock is held through the whole loop and the final save of
    // the preferences.
    std::optional<files::FolderLock> lock;
    if (!dataFolder.empty()) lock.emplace(dataFolder);
    if (lock && !lock->ok()) {
        log::error(dataFolder.generic_string(), ": ", lock->error(),
                   "; another copy of the game is running on this data, so this one stops");
        auto& loc = Localization::shared();
        // The content may lack this text, so an English one stands in.
        const std::string text = loc.has("App/AlreadyRunning")
                                     ? loc.text("App/AlreadyRunning")
                                     : std::string("The game is already running.");
        platform::showMessageBox(w.settings().productName, text);
        return 1;
    }
    // Done only while holding the lock: without it, a temporary file could belong to another copy
    // that is still writing.
    if (lock) files::removeStaleTemps(dataFolder);
    // Runs before the scene check below, so it may load a scene of its own; the default one is
    // then left alone.
    if (startup) startup(w);
    if (w.settings().scenes.empty()) {
        const std::filesystem::path& root = options_.contentRoot;
        if (!std::filesystem::is_directory(root))
            log::error("The content folder '", root.string(), "' does not exist; nothing to run");
        else if (!std::filesystem::exists(root / "ProjectSettings.json"))
            log::error("No ProjectSettings.json in the content folder '", root.string(),
                       "'; nothing to run");
        else
            log::error((root / "ProjectSettings.json").string(),
                       " lists no scenes; nothing to run");
        return 1;
    }
    if (!w.activeScene()) {
        const bool loaded = options_.scene.empty() ? w.loadScene(0) : w.loadScene(options_.scene);
        if (!loaded) return 1;
    }

    const float fixedStep = 1.0f / 60.0f;
    // A replay counts frames: in a window it steps as a headless run does, a
    // fixed 1/60 s a frame kept to real time, so a script's waits mean the
    // same there however the frames fall.
    const bool fixedInWindow = w.system<ReplayRunner>() != nullptr;
    // Taken after the scene has loaded, so loading time does not count into the first frame's
    // step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // The quit request is tested before each frame, so one made during startup runs no frames at
    // all.
    for (long frame = 0; !w.quitRequested() && (options_.frames < 0 || frame < options_.frames);
         ++frame) {
        if (options_.headless) {
            // No clock and no waiting: frames run as fast as they can, and 60 of them are one
            // second of game time however long they took.
            w.runFrame(fixedStep);
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from start to start, so it includes the previous frame's delay.
        const float real = static_cast<float>((now - last) / ticks);
        last = now;
        w.runFrame(fixedInWindow ? fixedStep : real, real);
        // Without vsync a software renderer would spin: keep to about 60 frames.
        const double spent = (SDL_GetPerformanceCounter() - now) / ticks;
        // Waits out the rest of the 1/60 s: after 4 ms of work 12.67 ms remain, cut to a 12 ms
        // delay. A frame that took longer does not wait.
        if (spent < fixedStep) SDL_Delay(static_cast<Uint32>((fixedStep - spent) * 1000));
    }
    // A headless run ends with what every machine is doing, for scripted checks.
    if (options_.headless) logFsmReport(w);
    // Comes before exitCode() is read below, so failures found while finishing still count.
    if (auto* replay = w.system<ReplayRunner>()) replay->finish();  // a run cut short by --frames
    // Comes before the save, so preferences changed by quit listeners are written too.
    w.notifyQuit();
    Preferences::shared().save();
    return exitCode();
}

}  // namespace eng
