// A headless world drawn by the software back end on a small screen, so tests
// can read chosen pixels of what was drawn.
#pragma once

#include <gtest/gtest.h>
#include "engine/core/content_dir.h"

#include "engine/core/project_settings.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "testkit/testkit.h"

namespace rendertest {

// A shipped scene (content/) drawn headless at the design resolution for a
// few frames; `capture()` is what the last frame showed (caller frees).
struct ShippedScene {
    eng::World world;
    eng::render::RenderSystem* rs = nullptr;
    testkit::LogCapture log;
    bool loaded = false;

    static eng::WorldConfig config() {
        eng::WorldConfig c;
        c.contentRoot = eng::defaultContentDir();
        return c;
    }
    ShippedScene(const char* scene, int frames) : world(config()) {
        eng::registerEngineTypes();
        eng::screen::setSize({640, 1136});
        world.setSettings(
            eng::ProjectSettings::load(config().contentRoot / "ProjectSettings.json"));
        rs = &world.addSystem<eng::render::RenderSystem>(eng::render::makeSoftwareBackend());
        loaded = world.loadScene(scene);
        for (int i = 0; loaded && i < frames; ++i) world.runFrame(1.0f / 60);
    }
    SDL_Surface* capture() { return rs->capture(); }
};

inline const char* kSettings = R"({"scenes": [{"name": "S", "path": "Scenes/S"}],
    "sortingLayers": ["Default", "TeskLayer", "VTUILayer"], "tags": ["Untagged", "MainCamera"]})";

struct RenderFixture : ::testing::Test {
    testkit::WorldFixture w{kSettings};
    eng::render::RenderSystem* rs = nullptr;
    eng::render::Camera* camera = nullptr;
    SDL_Surface* shot = nullptr;

    // 200 × 200 pixels; the camera sees 2 × 2 units around the origin, so one
    // unit is 100 pixels.
    void SetUp() override {
        eng::screen::setSize({200, 200});
        w.world->createScene("S");
        rs = &w.world->addSystem<eng::render::RenderSystem>(eng::render::makeSoftwareBackend());
        eng::Object& cam = w.world->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        camera = cam.add<eng::render::Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = eng::Color::black();
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        eng::screen::setSize({640, 1136});
    }

    eng::render::SpriteRenderer& sprite(const std::string& name, eng::Color color, eng::Vec3 pos,
                                        int px = 100) {
        eng::Object& o = w.world->createObject(name);
        o.transform().setLocalPosition(pos);
        auto* r = o.add<eng::render::SpriteRenderer>();
        r->sprite = eng::render::Sprite::whole(
            eng::render::Texture::solid(px, px, eng::Color::white(), name));
        r->color = color;
        return *r;
    }
    // Runs a frame and keeps its pixels.
    void draw() {
        w.frames(1);
        if (shot) SDL_FreeSurface(shot);
        shot = rs->capture();
        ASSERT_NE(shot, nullptr);
    }
    eng::Color at(int x, int y) const { return eng::render::readSurfacePixel(shot, x, y); }
};

// Colours within one step of 8 bits, per channel.
inline ::testing::AssertionResult near(eng::Color a, eng::Color b, float tol = 0.03f) {
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
        std::abs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", "
           << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace rendertest
