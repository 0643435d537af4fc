// One input on a table-driven puzzle as a player's tap makes it: the cell
// hands its value to the context, the rule applies it and is judged, the
// add-on shows it, the state goes into the progress save and the save point
// commits it with the next frame. The game started through the director, on
// the mini-game test scene (five puzzles). Headless; medians of repeated runs.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/replay/conditions.h"
#include "framework/director/vt_director.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "tesk/register_types.h"

namespace {

using benchtiming::Clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Main-thread CPU seconds per call of `n` calls, `runs` times; `between`
// runs untimed after each call (a frame, so the machines see one report a
// frame as they would from a finger).
template <class Fn, class Between>
std::vector<double> perCall(int runs, int n, Fn&& fn, Between&& between) {
    std::vector<double> out;
    for (int r = 0; r < runs; ++r) {
        double spent = 0;
        for (int i = 0; i < n; ++i) {
            const double c0 = threadCpu();
            fn();
            spent += threadCpu() - c0;
            between();
        }
        out.push_back(spent / n);
    }
    return out;
}

struct Game {
    std::filesystem::path data;
    std::unique_ptr<eng::Application> app;
    Game() {
        data = std::filesystem::temp_directory_path() /
               ("tesk-minigame-bench-" + std::to_string(std::random_device{}()));
        eng::platform::setPersistentDataPath(data);
        tesk::registerAllTypes();
        eng::AppOptions options;
        options.headless = true;
        app = std::make_unique<eng::Application>(options);
    }
    ~Game() {
        app.reset();
        Vantor::VTDirector::Shutdown();
        std::filesystem::remove_all(data);
    }
    bool start() {
        eng::World& w = app->world();
        if (!Vantor::VTDirector::Boot(w)) return false;
        for (int i = 0; i < 600 && !(w.activeScene() && w.activeScene()->name() == "Welcome"); ++i)
            frame();
        w.loadScene("MiniGameTest");
        for (int i = 0; i < 120; ++i) frame();
        return w.activeScene() && w.activeScene()->name() == "MiniGameTest";
    }
    Tesk::JGamePlayCell* cell(const char* path) {
        eng::Object* o = eng::replay_conditions::findAny(app->world(), path);
        return o ? o->get<Tesk::JGamePlayCell>() : nullptr;
    }
    void frame() { app->world().runFrame(1.0f / 60); }
};

}  // namespace

int main() {
    Game game;
    if (!game.start()) {
        std::fprintf(stderr, "minigame_bench: the test scene did not load\n");
        return 1;
    }
    Tesk::JGamePlayCell* dial = game.cell("Lock/Up1");  // judged every step, never solved
    Tesk::JGamePlayCell* key = game.cell("Pad/Key3");
    Tesk::JGamePlayCell* del = game.cell("Pad/Key-1");
    if (!dial || !key || !del) {
        std::fprintf(stderr, "minigame_bench: the cells are missing\n");
        return 1;
    }
    auto frame = [&] { game.frame(); };
    auto nothing = [] {};
    const auto input = perCall(15, 200, [&] { dial->UpdateItem(dial->index); }, frame);
    const auto padInput = perCall(15, 200, [&] {
        key->UpdateItem(key->index);
        del->UpdateItem(del->index);
    }, frame);
    // The input and the frame whose save point commits it, against a frame alone.
    const auto plain = perCall(15, 200, frame, nothing);
    const auto inputFrame = perCall(15, 200, [&] {
        dial->UpdateItem(dial->index);
        game.frame();
    }, nothing);
    std::printf("one dial input (cell, rule, judge, report, wheel, save entry): median %.4f ms\n",
                median(input) * 1e3);
    std::printf("one code pad key (digit, display, save entry): median %.4f ms\n",
                median(padInput) * 1e3 / 2);
    std::printf("test scene frame headless (five puzzles): median %.4f ms\n", median(plain) * 1e3);
    std::printf("one dial input including the save point's commit: median %.4f ms (target <= 1 ms)\n",
                (median(inputFrame) - median(plain)) * 1e3);
    return 0;
}
