// The replay conditions on what is drawn: a sprite's picture, a material.
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/conditions.h"
#include "testkit/testkit.h"

namespace {

using eng::render::Material;

// Runs one condition by name as a replay step would: find its factory, let it build a condition
// from the arguments, then ask that about the world once. An unknown name and refused arguments
// come back as failed results, so the table can check them like any other answer.
eng::ConditionResult check(eng::World& w, const char* name, const char* args) {
    std::string error;
    const eng::ConditionFactory* f = eng::replay_conditions::find(name);
    if (!f) return {false, "no condition"};
    // A factory refuses its arguments by returning an empty condition and putting the reason in
    // error, so the result has to be tested before it is called.
    eng::Condition c = (*f)(eng::Json::parse(args), error);
    if (!c) return {false, "refused: " + error};
    return c(w);
}

TEST(RenderConditions, SpriteShowsAndDrawnWith) {
    eng::registerEngineTypes();
    testkit::WorldFixture fx;
    eng::World& w = *fx.world;
    w.createScene("S");
    auto* r = w.createObject("Window").add<eng::render::SpriteRenderer>();
    // The name given here is what spriteShows compares with; the pixels play no part.
    r->sprite = eng::render::Sprite::whole(eng::render::Texture::solid(4, 4, {}), "Sprites/rain_1");
    r->material = std::make_shared<Material>(std::string(eng::render::shaders::kCutUv));
    r->material->enableKeyword("TESK_MATH_V");
    auto* mesh = w.createObject("Pane").add<eng::render::MeshRenderer>();
    mesh->material = std::make_shared<Material>(std::string(eng::render::shaders::kSin));
    auto* cam = w.createObject("Cam").add<eng::render::Camera>();
    // A camera has no sprite or mesh, so drawnWith answers for it from the material of its post
    // effect.
    cam->postEffect = std::make_shared<Material>(std::string(eng::render::shaders::kVignette));
    w.createObject("Empty");

    struct Case {
        const char* name;
        const char* args;
        bool ok;
        // A piece of the message to look for, not the whole of it: "refused" matches the text that
        // check() puts in front of the factory's own error.
        const char* detail;
    } cases[] = {
        {"spriteShows", R"({"path": "Window", "sprite": "Sprites/rain_1"})", true, ""},
        {"spriteShows", R"({"path": "Window", "sprite": "Sprites/rain_2"})", false,
         "Window shows 'Sprites/rain_1'"},
        {"spriteShows", R"({"path": "Pane", "sprite": "x"})", false, "has no sprite renderer"},
        {"spriteShows", R"({"path": "Window"})", false, "refused"},
        {"drawnWith", R"({"path": "Window", "shader": "Custom/CutUv", "keyword": "TESK_MATH_V"})",
         true, ""},
        {"drawnWith", R"({"path": "Window", "shader": "Custom/CutUv", "keyword": "TESK_MATH_H"})",
         false, "without TESK_MATH_H"},
        {"drawnWith", R"({"path": "Pane", "shader": "Custom/SinShader"})", true, ""},
        {"drawnWith", R"({"path": "Cam", "shader": "Hidden/VTVignetteShader"})", true, ""},
        {"drawnWith", R"({"path": "Cam", "shader": "Custom/SinShader"})", false,
         "drawn with 'Hidden/VTVignetteShader'"},
        {"drawnWith", R"({"path": "Empty", "shader": "Sprites/Default"})", false, "draws nothing"},
        {"drawnWith", R"({"path": "Nowhere", "shader": "Sprites/Default"})", false, "no object"},
    };
    // No frame is run before or between the cases, so the conditions answer from the components as
    // they are set and need no drawn picture.
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto res = check(w, c.name, c.args);
        EXPECT_EQ(res.ok, c.ok);
        EXPECT_NE(res.detail.find(c.detail), std::string::npos) << res.detail;
    }
    // A hidden object is not drawn, whatever its material.
    w.find("Pane")->setActive(false);
    // The same question held in the table above, so the inactive object alone makes it fail here.
    EXPECT_FALSE(check(w, "drawnWith", R"({"path": "Pane", "shader": "Custom/SinShader"})").ok);
}

}  // namespace
