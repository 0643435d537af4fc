// A level frame of the real game, as a player's device runs it: the rooms
// started through the director with every type the game registers.
// - headless (default): the null back end; every level room of every
//   chapter (the scenes of the level tables that are built), entered the way
//   a player arrives (the chapter chosen, the level change, its fade, the HUD
//   and every start), then the CPU time a still frame costs in each and the
//   heaviest against the budget. `--room NAME` measures that room alone;
//   `--stair` is `--room Level1_1`.
// - --window [renderer] (under Xvfb: `xvfb-run -a bench_level_bench
//   --window`): SDL's renderer in a window; what the engine asks of the driver
//   per frame (draw calls, texture uploads, pixels drawn and overdraw), and
//   the frame's CPU time (the driver's included) against a plain SDL loop
//   submitting the same textured rectangles, textures made once, in the same
//   window (the study).
// Medians of repeated runs: the machine is shared, so ratios say more than
// the times.
#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/render/render_system.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "tesk/register_types.h"

namespace {

// Every allocation of the process is counted, to show what a steady frame asks.
std::atomic<long> g_allocations{0};

}  // namespace

// The replacements pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using benchtiming::Clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds per frame of `frames` frames, `runs` times.
template <class Fn>
std::vector<double> perFrame(int runs, int frames, Fn&& frame) {
    std::vector<double> out;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) frame();
        out.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / frames);
    }
    return out;
}

// CPU seconds of the whole process (a software driver's threads included).
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Wall and CPU seconds per frame of `frames` frames.
template <class Fn>
std::pair<double, double> wallAndCpu(int frames, Fn&& frame) {
    const auto t0 = Clock::now();
    const double c0 = cpuSeconds();
    for (int f = 0; f < frames; ++f) frame();
    return {std::chrono::duration<double>(Clock::now() - t0).count() / frames,
            (cpuSeconds() - c0) / frames};
}

// Keeps the last frame's batches while handing them on to the real back end.
class RecordingBackend final : public eng::render::RenderBackend {
public:
    struct Batch {
        const eng::render::Texture* texture;
        bool gray, additive;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    explicit RecordingBackend(std::unique_ptr<eng::render::RenderBackend> inner)
        : inner_(std::move(inner)) {}
    const char* name() const override { return inner_->name(); }
    eng::Vec2 beginFrame() override {
        if (recording) batches.clear();
        const eng::Vec2 size = inner_->beginFrame();
        uploads_ = inner_->uploads();
        return size;
    }
    void clear(eng::Color c) override { inner_->clear(c); }
    void draw(const eng::render::BatchDraw& b) override {
        if (recording)
            batches.push_back({b.texture,
                               b.gray,
                               b.additive,
                               {b.vertices, b.vertices + b.vertexCount},
                               {b.indices, b.indices + b.indexCount}});
        inner_->draw(b);
        ++submitted_;
        uploads_ = inner_->uploads();
    }
    void endFrame() override { inner_->endFrame(); }
    SDL_Surface* capture() override { return inner_->capture(); }

    bool recording = false;
    std::vector<Batch> batches;

private:
    std::unique_ptr<eng::render::RenderBackend> inner_;
};

struct Game {
    std::filesystem::path data;
    std::unique_ptr<eng::Application> app;

    explicit Game(bool window) {
        data = std::filesystem::temp_directory_path() /
               ("tesk-level-bench-" + std::to_string(std::random_device{}()));
        eng::platform::setPersistentDataPath(data);
        tesk::registerAllTypes();
        eng::AppOptions options;
        options.headless = !window;
        app = std::make_unique<eng::Application>(options);
    }
    ~Game() {
        app.reset();
        Vantor::VTDirector::Shutdown();
        std::filesystem::remove_all(data);
    }
    // Start-up to the title screen.
    bool boot() {
        eng::World& w = app->world();
        return Vantor::VTDirector::Boot(w) && reached("Welcome", 600);
    }
    bool reached(const std::string& scene, int frames) {
        eng::World& w = app->world();
        for (int i = 0; i < frames; ++i) {
            if (w.activeScene() && w.activeScene()->name() == scene) return true;
            w.runFrame(1.0f / 60);
        }
        return false;
    }
    // The way a player arrives: the chapter chosen, the level change it asks
    // for, its fade, the HUD and every start, then five seconds of settling.
    bool enter(int chapter, int level, const std::string& scene) {
        Vantor::VTEventManager::SP().ExecuteEvent("E_SelectProj", {Vantor::VTBox(chapter)});
        Vantor::VTEventManager::SP().ExecuteEvent("E_ChangeScene", {Vantor::VTBox(level)});
        if (!reached(scene, 600)) return false;
        for (int i = 0; i < 300; ++i) frame();
        return app->world().activeScene()->name() == scene;
    }
    bool start() { return boot() && enter(0, 1, "Level0_1"); }
    void frame() { app->world().runFrame(1.0f / 60); }
};

// A room of a level table: the chapter (0-based), the level id a player's
// level change names, the scene.
struct Room {
    int chapter;
    int level;
    std::string scene;
};

// Every scene of every chapter's level table that is in the build list, once,
// at the first level id that opens it.
std::vector<Room> levelRooms(const std::filesystem::path& content) {
    auto read = [](const std::filesystem::path& p) {
        std::FILE* f = std::fopen(p.c_str(), "rb");
        std::string text;
        if (f) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        return eng::Json::parse(text, nullptr, false);
    };
    std::vector<std::string> built;
    const eng::Json settings = read(content / "ProjectSettings.json");
    if (settings.is_object() && settings.contains("scenes"))
        for (auto& e : settings["scenes"])
            if (e.is_object() && e.value("name", "") != "") built.push_back(e.value("name", ""));
    std::vector<Room> rooms;
    for (int c = 0;; ++c) {
        const auto file = content / "Configs" / ("LevelCfg" + std::to_string(c) + ".json");
        if (!std::filesystem::exists(file)) break;
        const eng::Json rows = read(file);
        if (!rows.is_array()) continue;
        for (auto& row : rows) {
            if (!row.is_object()) continue;
            const int id = row.value("ID", 0);
            const std::string scene = row.value("SceneUrl", "");
            const bool seen = std::any_of(rooms.begin(), rooms.end(),
                                          [&](const Room& r) { return r.scene == scene; });
            if (id < 1 || scene.empty() || seen) continue;
            if (std::find(built.begin(), built.end(), scene) == built.end()) {
                std::printf("room %s (chapter %d, level %d): not built yet, skipped\n",
                            scene.c_str(), c + 1, id);
                continue;
            }
            rooms.push_back({c, id, scene});
        }
    }
    return rooms;
}

// The budget of a level frame's CPU time on the main thread.
constexpr double kFrameBudgetMs = 0.83;

int headless(const char* only) {
    std::vector<Room> rooms = levelRooms(eng::defaultContentDir());
    if (only)
        rooms.erase(std::remove_if(rooms.begin(), rooms.end(),
                                   [&](const Room& r) { return r.scene != only; }),
                    rooms.end());
    if (rooms.empty()) {
        std::fprintf(stderr, "level_bench: no level room to measure\n");
        return 1;
    }
    Game game(false);
    if (!game.boot()) {
        std::fprintf(stderr, "level_bench: the game did not reach its title screen\n");
        return 1;
    }
    const Room* heaviest = nullptr;
    double heaviestMs = 0;
    for (const Room& room : rooms) {
        if (!game.enter(room.chapter, room.level, room.scene)) {
            std::fprintf(stderr, "level_bench: %s did not load\n", room.scene.c_str());
            return 1;
        }
        const long before = g_allocations.load();
        for (int i = 0; i < 600; ++i) game.frame();
        const double allocations = static_cast<double>(g_allocations.load() - before) / 600;
        // The main thread's CPU time: on a loaded machine it moves less than the wall.
        std::vector<double> cpu;
        const auto t = perFrame(7, 600, [&] { game.frame(); });
        for (int r = 0; r < 15; ++r) {
            timespec a{}, b{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
            for (int f = 0; f < 600; ++f) game.frame();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
            cpu.push_back(((b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) * 1e-9) / 600);
        }
        int quads = 0, batches = 0;
        if (auto* rs = game.app->world().system<eng::render::RenderSystem>())
            quads = rs->stats().sprites, batches = rs->stats().batches;
        const double ms = median(cpu) * 1e3;
        std::printf(
            "room %s (chapter %d, level %d): %.4f ms CPU a frame (wall %.4f), %d quads in %d "
            "batches, %zu live components, %.2f allocations a frame\n",
            room.scene.c_str(), room.chapter + 1, room.level, ms, median(t) * 1e3, quads, batches,
            game.app->world().liveComponentCount(), allocations);
        if (!heaviest || ms > heaviestMs) heaviest = &room, heaviestMs = ms;
    }
    std::printf("heaviest room: %s %.4f ms CPU a frame (budget %.2f ms: %s)\n",
                heaviest->scene.c_str(), heaviestMs, kFrameBudgetMs,
                heaviestMs <= kFrameBudgetMs ? "within" : "OVER");
    return heaviestMs <= kFrameBudgetMs ? 0 : 1;
}

// The same textured rectangles through SDL alone: textures made once, one
// geometry call per batch, clear and present.
class PlainSdl {
public:
    PlainSdl(SDL_Renderer* r, const std::vector<RecordingBackend::Batch>& batches)
        : renderer_(r), batches_(batches) {
        for (const auto& b : batches_) {
            if (!b.texture) continue;
            const std::uint64_t key = b.texture->id() * 2 + (b.gray ? 1 : 0);
            if (textures_.count(key)) continue;
            SDL_Surface* s = b.gray ? b.texture->graySurface() : b.texture->surface();
            textures_[key] = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
        }
    }
    ~PlainSdl() {
        for (auto& [_, t] : textures_)
            if (t) SDL_DestroyTexture(t);
    }
    void frame() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const auto& b : batches_) {
            SDL_Texture* t = nullptr;
            if (b.texture) t = textures_[b.texture->id() * 2 + (b.gray ? 1 : 0)];
            const SDL_BlendMode mode = b.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            if (t)
                SDL_SetTextureBlendMode(t, mode);
            else
                SDL_SetRenderDrawBlendMode(renderer_, mode);
            SDL_RenderGeometry(renderer_, t, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Renderer* renderer_;
    const std::vector<RecordingBackend::Batch>& batches_;
    std::map<std::uint64_t, SDL_Texture*> textures_;
};

int windowed() {
    Game game(true);
    eng::World& w = game.app->world();
    auto* win = w.system<eng::Window>();
    auto* rs = w.system<eng::render::RenderSystem>();
    if (!win || !win->ok() || !rs) {
        std::fprintf(stderr, "level_bench: no window (run it under xvfb-run)\n");
        return 1;
    }
    auto recording = std::make_unique<RecordingBackend>(rs->swapBackend(nullptr));
    RecordingBackend* rec = recording.get();
    rs->swapBackend(std::move(recording));
    if (!game.start()) {
        std::fprintf(stderr, "level_bench: the study did not load\n");
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win->sdlRenderer(), &info);

    // A still room: nothing touched, only the frames go by.
    const int uploadsBefore = rs->backend().uploads();
    for (int i = 0; i < 120; ++i) game.frame();
    const int stillUploads = rs->backend().uploads() - uploadsBefore;
    rec->recording = true;
    game.frame();
    rec->recording = false;
    const eng::render::FrameStats s = rs->stats();
    const eng::Vec2 size = win->pixelSize();
    std::printf("window %dx%d, SDL renderer '%s'\n", static_cast<int>(size.x),
                static_cast<int>(size.y), info.name);
    std::printf(
        "driver work per frame: %d draw calls, %d quads, %d vertices, %.0f pixels drawn "
        "(overdraw %.2f)\n",
        s.batches, s.sprites, s.vertices, s.pixels, s.pixels / (size.x * size.y));
    std::printf("still room: %d texture uploads in 120 frames\n", stillUploads);
    std::printf("uploads still_room %d\n", stillUploads);

    PlainSdl plain(win->sdlRenderer(), rec->batches);
    // In turns, so that both see the same load on a shared machine.
    std::vector<double> engineWall, sdlWall, engineCpu, sdlCpu, ratios;
    for (int r = 0; r < 11; ++r) {
        const auto [ew, ec] = wallAndCpu(60, [&] { game.frame(); });
        const auto [sw, sc] = wallAndCpu(60, [&] { plain.frame(); });
        engineWall.push_back(ew), engineCpu.push_back(ec);
        sdlWall.push_back(sw), sdlCpu.push_back(sc);
        ratios.push_back(ec / sc);
    }
    std::printf("window frame: median %.3f ms CPU (%.3f ms wall)\n", median(engineCpu) * 1e3,
                median(engineWall) * 1e3);
    std::printf("plain SDL, the same %zu batches: median %.3f ms CPU (%.3f ms wall)\n",
                rec->batches.size(), median(sdlCpu) * 1e3, median(sdlWall) * 1e3);
    std::printf("ratio window_frame_vs_plain_sdl %.2f\n", median(ratios));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    const char* room = argc > 2 && std::strcmp(argv[1], "--room") == 0 ? argv[2] : nullptr;
    // The spiral stair, the room with the most table-driven puzzles.
    if (argc > 1 && std::strcmp(argv[1], "--stair") == 0) room = "Level1_1";
    // Work, not pacing: no waiting for the display. "--window software" takes
    // SDL's software renderer instead of its default one.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (window && argc > 2) SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[2]);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return window ? windowed() : headless(room);
}
