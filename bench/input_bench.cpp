// What lies under a pointer among 1,000 colliders and 200 UI graphics: the
// event system's merged ray cast (UI first, then the physics caster).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/camera_view.h"
#include "engine/core/screen.h"
#include "engine/core/ui_hit.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace {

// A minimal hit target: a rectangle that is in the hit list only between onEnable and onDisable.
// Every instance returns the same first two order values, so depth alone tells two graphics apart.
class Graphic : public eng::Component, public eng::UiHitTarget {
public:
    eng::Rect rect;
    int depth = 0;
    bool acceptsHits() const override { return isActiveAndEnabled(); }
    bool containsScreenPoint(eng::Vec2 p) const override { return rect.contains(p); }
    eng::UiHitOrder hitOrder() const override { return {2, 0, depth}; }
    eng::Object& hitObject() override { return object(); }

protected:
    void onEnable() override { eng::ui_hits::add(this); }
    void onDisable() override { eng::ui_hits::remove(this); }
};

struct Scene {
    eng::World world;
    eng::EventSystem* events;
    Scene() {
        eng::screen::setSize({640, 1136});
        world.addSystem<eng::Input>();
        events = &world.addSystem<eng::EventSystem>();
        world.addSystem<eng::Physics2D>();
        world.createScene("Bench");
        eng::Object& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        cam.add<eng::Physics2DRaycaster>();
        // A fixed seed repeats the same layout on each run, so figures from two builds on the same
        // library compare.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-3.2f, 3.2f), y(-5.6f, 5.6f), s(0.2f, 1.2f);
        for (int i = 0; i < 1000; ++i) {
            eng::Object& o = world.createObject("C" + std::to_string(i));
            o.transform().setPosition({x(rng), y(rng), 0});
            // Indices 0, 3, 6 up to 999 become circles: 334 circles and 666 boxes. Halving the
            // draw makes the diameters cover the same 0.2 to 1.2 as the box sides.
            if (i % 3 == 0) {
                auto* c = o.add<eng::CircleCollider2D>();
                c->radius = s(rng) / 2;
                c->refresh();
            } else {
                auto* b = o.add<eng::BoxCollider2D>();
                b->size = {s(rng), s(rng)};
                b->refresh();
            }
        }
        std::uniform_real_distribution<float> sx(0, 600), sy(0, 1100), sw(20, 200);
        for (int i = 0; i < 200; ++i) {
            auto* g = world.createObject("G" + std::to_string(i)).add<Graphic>();
            // Width and height come from separate draws, the height halved to 10 to 100. A
            // rectangle at x 590 with width 150 ends at 740, past the 640 wide screen, so part of
            // it is out of the pointer's reach.
            g->rect = {sx(rng), sy(rng), sw(rng), sw(rng) / 2};
            g->depth = i;
        }
        world.runFrame(1.0f / 60);  // one physics step settles the broad phase
    }
};

void BM_PointerResolve(benchmark::State& state) {
    Scene scene;
    eng::PointerEventData data;
    std::vector<eng::RaycastResult> results;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> px(0, 640), py(0, 1136);
    size_t hits = 0;
    for (auto _ : state) {
        data.position = {px(rng), py(rng)};
        // The sum below counts on results holding this query's hits alone, since the vector is
        // reused from one query to the next.
        scene.events->raycastAll(data, results);
        hits += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    // Average per query: 2,500 hits over 1,000 iterations give 2.5.
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_PointerResolve)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
