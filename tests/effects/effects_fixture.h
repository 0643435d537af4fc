// A headless world with the engine's and the effect components' types.
#pragma once

#include <gtest/gtest.h>

#include "effects/effects_types.h"
#include "engine/core/object.h"
#include "engine/engine.h"
#include "testkit/testkit.h"

namespace effectstest {

// Gives each test its own world. The member w is built first from the inline settings; the
// constructor body then registers the engine and effect types and creates scene S, so both exist
// before make() is called.
struct EffectsFixture : ::testing::Test {
    testkit::WorldFixture w{R"({"scenes": [{"name": "S", "path": "Scenes/S"}],
        "sortingLayers": ["Default"], "tags": ["Untagged", "MainCamera"]})"};
    eng::World& world() { return *w.world; }

    EffectsFixture() {
        eng::registerEngineTypes();
        Tesk::registerEffectsTypes();
        w.world->createScene("S");
    }
    // The object comes back active; tests that must set fields before a component wakes deactivate
    // it first.
    eng::Object& make(const std::string& name, eng::Vec3 pos = {}) {
        eng::Object& o = w.world->createObject(name);
        o.transform().setLocalPosition(pos);
        return o;
    }
    void frames(int n = 1) { w.frames(n); }
};

inline float dist(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace effectstest
