// A frame of 10,000 sprites from one atlas and 200 UI images, drawn by the
// null back end: the CPU cost of collecting, sorting and batching, and how
// many sprites go in one batch.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace eng;

struct Scene {
    std::unique_ptr<World> world;
    // Points to the system that world holds, so it is valid only while world lives.
    render::RenderSystem* rs = nullptr;

    Scene(int sprites, int uiElements) {
        screen::setSize({640, 1136});
        WorldConfig config;
        config.headless = true;
        world = std::make_unique<World>(config);
        ProjectSettings settings;
        // Holds both names passed to setSortingLayer below, and is set before any renderer asks
        // for them.
        settings.sortingLayers = {"Default", "TeskLayer", "VTUILayer"};
        world->setSettings(settings);
        world->createScene("Bench");
        rs = &world->addSystem<render::RenderSystem>(render::makeNullBackend());

        Object& cam = world->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        // If the size is half the view height, the 640 by 1136 screen shows 5.68 * 640 / 1136 =
        // 3.2 units to each side, so the sprite centres drawn below fall in view.
        cam.add<render::Camera>()->orthographicSize = 5.68f;

        // One 1024 × 1024 atlas of 64 sprites of 128 × 128.
        auto atlas = render::Texture::solid(1024, 1024, Color::white(), "BenchAtlas");
        std::vector<std::shared_ptr<render::Sprite>> entries;
        for (int i = 0; i < 64; ++i) {
            auto s = std::make_shared<render::Sprite>();
            s->texture = atlas;
            // Eight cells to a row: i = 10 gives column 2, row 1, so x 256 and y 128.
            s->rect = {static_cast<float>(i % 8) * 128, static_cast<float>(i / 8) * 128, 128, 128};
            entries.push_back(s);
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-3.2f, 3.2f), y(-5.6f, 5.6f), z(-1, 1);
        const char* layers[] = {"Default", "TeskLayer"};
        for (int i = 0; i < sprites; ++i) {
            Object& o = world->createObject("s");
            o.transform().setLocalPosition({x(rng), y(rng), z(rng)});
            auto* r = o.add<render::SpriteRenderer>();
            r->sprite = entries[rng() % entries.size()];
            // Two layers times ten orders make 20 sort groups, about 500 sprites each at 10,000.
            // The texture is the same in all of them, so it gives no cause to end a batch.
            r->setSortingLayer(layers[rng() % 2]);
            r->sortingOrder = static_cast<int>(rng() % 10);
        }
        Object& canvasObject = world->createObject("Canvas");
        canvasObject.add<gui::RectTransform>();
        canvasObject.add<gui::Canvas>();
        for (int i = 0; i < uiElements; ++i) {
            Object& o = world->createObject("ui", &canvasObject);
            auto* rt = o.add<gui::RectTransform>();
            // Twenty columns, 30 apart: i = 45 is column 5, row 2, at -150, -180. At 28 wide,
            // neighbours in a row keep a gap of 2.
            rt->anchoredPosition = {static_cast<float>(i % 20) * 30 - 300,
                                    static_cast<float>(i / 20) * 60 - 300};
            rt->sizeDelta = {28, 28};
            o.add<gui::Image>()->sprite = entries[i % entries.size()];
        }
        world->runFrame(1.0f / 60);  // wake and start everything
    }
};

// Times renderFrame alone, not a whole world frame; the scene is built before the loop. The
// counters are read once after it, and the ratio falls to 0 when there were no batches.
void BM_RenderFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 200);
    for (auto _ : state) scene.rs->renderFrame();
    const auto& s = scene.rs->stats();
    state.counters["sprites"] = s.sprites;
    state.counters["batches"] = s.batches;
    state.counters["sprites_per_batch"] =
        s.batches ? static_cast<double>(s.sprites) / s.batches : 0;
}
BENCHMARK(BM_RenderFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
