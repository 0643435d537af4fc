// Animation figures: one frame of 10,000 running tweens and of 1,000 playing
// animators, as nanoseconds per tween and per animator (target: at most
// 100 ns per tween).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

// A fixed step, so an iteration advances the animation by the same amount however long it took to
// run.
constexpr float kStep = 1.0f / 60.0f;

// Gives the clip's "onLoop" event a receiver on the animated object, so the measured frame
// includes handling it.
class LoopCounter : public eng::Component {
public:
    int loops = 0;
    bool receiveMessage(std::string_view name, const std::any&) override {
        if (name != "onLoop") return false;
        ++loops;
        return true;
    }
};

// The rate is items per second, and inverting it gives seconds per item. For example, 100
// iterations of 10,000 items in 0.1 s make 1,000,000 items, so 1e-7 s or 100 ns each.
void perItem(benchmark::State& state, int items, const char* name) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations()) * items,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Tweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World world;
    world.createScene("Bench");
    // Sized once, before the tweens capture it by reference, and not resized while they run.
    std::vector<float> values(static_cast<size_t>(n));
    // Of 10,000 tweens, the 2,500 with i % 4 == 3 drive a float and the other 7,500 move an
    // object. The moves last 1.0 to 1.6 s and cycle through 31 ease values, so the figure is an
    // average over different curves.
    for (int i = 0; i < n; ++i) {
        eng::Object& o = world.createObject("T" + std::to_string(i));
        // Mostly transform tweens, a few floats; all loop so none ends mid-run.
        if (i % 4 == 3)
            eng::tween::to([&values, i] { return values[static_cast<size_t>(i)]; },
                           [&values, i](float v) { values[static_cast<size_t>(i)] = v; }, 1, 1.5f)
                .setLoops(-1, eng::LoopType::Yoyo)
                .bindTo(o);
        else
            eng::tween::moveLocal(o, {5, 3, 0}, 1 + (i % 7) * 0.1f)
                .setEase(static_cast<eng::Ease>(i % 31))
                .setLoops(-1, eng::LoopType::Yoyo);
    }
    eng::TweenSystem& sys = eng::TweenSystem::of(world);
    // Calls the tween system directly, so the rest of a world frame stays out of the figure.
    for (auto _ : state) sys.update(kStep, kStep);
    perItem(state, n, "ns_per_tween");
}
BENCHMARK(BM_Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Animators(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World world;
    world.createScene("Bench");
    // One clip is shared by the animators. It mixes a smooth three-part curve, a curve with no
    // interpolation named and a constant one, with an event at the time of the last keys.
    auto clip = eng::AnimationClip::fromJson(eng::Json::parse(R"({"loop": true,
        "curves": [{"property": "position", "interpolation": "smooth", "keys": [[0, [0, 0, 0]], [0.5, [1, 2, 0]], [1, [0, 0, 0]]]},
                   {"property": "rotation.z", "keys": [[0, 0], [1, 360]]},
                   {"property": "scale.x", "interpolation": "constant", "keys": [[0, 1], [0.5, 1.2]]}],
        "events": [{"time": 1, "function": "onLoop"}]})"),
                                             "bench", "Anim/Bench");
    for (int i = 0; i < n; ++i) {
        eng::Object& o = world.createObject("A" + std::to_string(i));
        // Inactive while it is put together, so the clip is in place before the object goes
        // active.
        o.setActive(false);
        o.add<LoopCounter>();
        auto* a = o.add<eng::Animator>();
        a->clips.push_back(clip);
        o.setActive(true);
        // Staggers the starts from 0 to 0.999 s over the one-second clip. About 17 of 1,000
        // animators then wrap in a given frame, instead of all of them in the same one.
        a->update(i * 0.001f);
    }
    eng::AnimationSystem& sys = eng::AnimationSystem::of(world);
    for (auto _ : state) sys.update(kStep, kStep);
    perItem(state, n, "ns_per_animator");
}
BENCHMARK(BM_Animators)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
