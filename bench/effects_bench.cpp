// A frame of the landing (its room picture and props) with the effect
// components on it: the vignette on the camera, still or with the camera
// panning between stages, and waving meshes. The whole frame runs (updates
// and the renderer through the null back end), headless. The vignette's
// picture is made again only when its colour or strength changes (the fading
// case), not when the camera or its centre moves.
#include <benchmark/benchmark.h>

#include <cmath>

#include "effects/effects_types.h"
#include "effects/j_shader_uv.h"
#include "effects/vt_vignette_component.h"
#include "engine/core/content_dir.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace eng;

struct Room {
    std::unique_ptr<World> world;
    render::RenderSystem* rs = nullptr;
    Object* camera = nullptr;
    Tesk::VTVignetteComponent* vignette_ = nullptr;
    bool pan = false, fade = false;
    float t = 0;

    // vignette: 0 none, 1 still, 2 its strength changing every frame (a new
    // picture each frame: what a fading vignette costs).
    Room(int vignette, int meshes, bool panning) : pan(panning), fade(vignette == 2) {
        registerEngineTypes();
        Tesk::registerEffectsTypes();
        screen::setSize({640, 1136});
        WorldConfig config;
        config.headless = true;
        config.contentRoot = defaultContentDir();
        world = std::make_unique<World>(config);
        world->setSettings(ProjectSettings::load(config.contentRoot / "ProjectSettings.json"));
        world->createScene("Bench");
        rs = &world->addSystem<render::RenderSystem>(render::makeNullBackend());

        camera = &world->createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setLocalPosition({0, 0, -10});
        camera->add<render::Camera>()->orthographicSize = 5.68f;
        if (vignette) {
            auto* v = camera->add<Tesk::VTVignetteComponent>();
            v->m_Color = {0.02f, 0.03f, 0.08f, 0.6f};
            v->m_CenterPos = {0, 0.4f};
            v->Intensity(0.35f);
            v->m_Smooth = 0.7f;
            vignette_ = v;
        }
        // Two stages side by side, as the levels lay them out.
        const char* pictures[] = {"Sprites/Rooms/landing", "Sprites/Rooms/study",
                                  "Sprites/Props/clock_closed", "Sprites/Props/stair_door_closed"};
        const Vec3 places[] = {{0, 0, 0}, {8.55f, 0, 0}, {-1.6f, -0.42f, 0}, {1.8f, 0.48f, 0}};
        for (int i = 0; i < 4; ++i) {
            Object& o = world->createObject("prop");
            o.transform().setLocalPosition(places[i]);
            auto* r = o.add<render::SpriteRenderer>();
            r->sprite = render::loadSprite(world->resources(), pictures[i]);
            r->sortingOrder = i < 2 ? 0 : 2;
        }
        auto rain = world->resources().load<render::Texture>("Sprites/Effects/porthole_rain");
        for (int i = 0; i < meshes; ++i) {
            Object& o = world->createObject("rain");
            o.setActive(false);
            o.transform().setLocalPosition({-2.2f + 1.5f * static_cast<float>(i % 4),
                                            3.38f - 1.8f * static_cast<float>(i / 4), 0});
            auto* m = o.add<render::MeshRenderer>();
            m->size = {1.64f, 1.64f};
            m->sortingOrder = 1;
            m->material = std::make_shared<render::Material>("Custom/SinShader");
            m->material->setFloat("_Range", 0.03f);
            m->material->setFloat("_Round", 1.5f);
            o.add<Tesk::JMoveUvMath_Mesh>()->texture = rain;
            o.setActive(true);
        }
        for (int i = 0; i < 10; ++i) step();
    }
    void step() {
        if (fade && vignette_) vignette_->Intensity(0.3f + 0.1f * std::sin(t * 3));
        if (pan || fade) t += 1.0f / 60;
        if (pan) {
            // Back and forth between the stages.
            const float x = 8.55f * (0.5f - 0.5f * std::cos(t * 2));
            camera->transform().setLocalPosition({x, 0, -10});
        }
        world->runFrame(1.0f / 60);
    }
};

void BM_EffectsRoomFrame(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
              state.range(2) != 0);
    for (auto _ : state) room.step();
    const auto& s = room.rs->stats();
    state.counters["drawn"] = s.sprites;  // sprites and meshes in view at the end
    state.counters["vertices"] = s.vertices;
}
// {vignette, meshes, panning}
BENCHMARK(BM_EffectsRoomFrame)
    ->ArgNames({"vignette", "meshes", "pan"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 0})
    ->Args({0, 4, 0})
    ->Args({1, 4, 1})
    ->Args({1, 8, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
