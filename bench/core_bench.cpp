// Engine core figures: scene load, instantiation, and the per-frame walk of
// components compared with a plain loop making the same virtual calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "engine/core/json.h"
#include "engine/core/prefab.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

using benchtiming::Clock;

// Its update does nothing, so the frame figures show the cost of the calls themselves. The two
// fields give the loader values to set.
class Empty : public eng::Component {
public:
    float speed = 1;
    std::string label;
    void update() override {}
};

using benchtiming::bestSeconds;

// Builds one object with a single level of children, since the recursive call passes 0. Object 120
// is placed at x 20, y 2, and its children are numbered from 12000.
std::string objectJson(int i, int children) {
    std::string s =
        "{\"name\": \"O" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
        std::to_string(i % 50) + ", " + std::to_string(i / 50) +
        ", 0]}, \"components\": [{\"type\": \"Empty\", \"speed\": 2, \"label\": \"x\"}]";
    if (children > 0) {
        s += ", \"children\": [";
        for (int c = 0; c < children; ++c) s += (c ? ", " : "") + objectJson(i * 100 + c, 0);
        s += "]";
    }
    return s + "}";
}

}  // namespace

int main() {
    // Has to come before the first load, because the scene and the prefab name this component by
    // its registered type.
    eng::Types::add<Empty>("Empty").field("speed", &Empty::speed).field("label", &Empty::label);
    const auto root = std::filesystem::temp_directory_path() / "tesk-core-bench";
    std::filesystem::create_directories(root / "Scenes");
    std::filesystem::create_directories(root / "Prefabs");
    {
        std::ofstream(root / "ProjectSettings.json") << R"({"scenes": ["Big"]})";
        // A named stream, closed and flushed by the end of this block, before the world reads the
        // file. The unnamed streams close at the end of their own statements.
        std::ofstream scene(root / "Scenes/Big.json");
        scene << "{\"objects\": [";
        for (int i = 0; i < 1000; ++i)
            scene << (i ? ", " : "") << objectJson(i, 4);  // 5,000 objects
        scene << "]}";
        std::ofstream(root / "Prefabs/Hundred.json") << objectJson(0, 99);  // 100 objects
    }

    eng::World world({root, true});
    const double load = bestSeconds(5, [&] { world.loadScene("Big"); });
    std::printf("load 5,000-object scene from JSON: %.2f ms, %.0f ns per object\n", load * 1e3,
                load * 1e9 / 5000);

    auto prefab = world.resources().load<eng::Prefab>("Prefabs/Hundred");
    const int copies = 50;
    // The copies are not destroyed between runs, so 5 x 50 x 100 = 25,000 objects have been added
    // by the end. That is why the scene is loaded again before the frame walk.
    const double inst = bestSeconds(5, [&] {
        for (int i = 0; i < copies; ++i) world.instantiate(*prefab->root);
    });
    std::printf("instantiate a 100-object prefab: %.1f us, %.0f ns per object\n",
                inst * 1e6 / copies, inst * 1e9 / (copies * 100));

    // The frame walk on exactly 5,000 live components.
    world.loadScene("Big");
    // One untimed frame, so work done only in the first frame after a load is not measured.
    world.runFrame(1.0f / 60);
    const size_t live = world.liveComponentCount();
    const int frames = 2000;
    const double walk = bestSeconds(5, [&] {
        for (int f = 0; f < frames; ++f) world.runFrame(1.0f / 60);
    });

    // The same virtual calls on the same components, without the world.
    std::vector<eng::Component*> plain;
    // These are plain pointers into the loaded scene, so no scene load may come between here and
    // the loop that uses them.
    for (eng::Object* r : world.activeScene()->roots())
        for (auto* c : r->getAllInChildren<eng::Component>(true)) plain.push_back(c);
    const double loop = bestSeconds(5, [&] {
        for (int f = 0; f < frames; ++f) {
            // Three passes, one per kind of call, rather than three calls on each component in
            // turn.
            for (auto* c : plain) c->update();
            for (auto* c : plain) c->lateUpdate();
            for (auto* c : plain) c->onGui();
            // Makes the compiler assume memory has changed, so it cannot merge or drop work across
            // frames.
            benchmark::ClobberMemory();
        }
    });
    // For example, 0.4 s for 2,000 frames of 5,000 components is 200 us per frame and 40 ns per
    // component.
    std::printf(
        "frame with %zu components (update, late update, GUI): %.1f us, %.2f ns per component\n",
        live, walk * 1e6 / frames, walk * 1e9 / (frames * live));
    std::printf("plain loop of the same %zu x 3 virtual calls: %.1f us\n", live,
                loop * 1e6 / frames);
    // Both times cover the same number of frames, so they can be divided directly.
    std::printf("ratio frame walk / plain loop: %.2f (target at most 2)\n", walk / loop);
    std::filesystem::remove_all(root);
    return 0;
}
