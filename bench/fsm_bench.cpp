// State-machine figures: a frame of 1,000 machines each running one
// every-frame action, and the cost of dispatching an event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"

namespace {

using benchtiming::Clock;

using benchtiming::bestSeconds;

std::shared_ptr<const eng::FsmDefinition> parse(const char* json) {
    return eng::FsmDefinition::fromJson(eng::Json::parse(json), "bench");
}

eng::Fsm* addMachine(eng::Object& o, std::shared_ptr<const eng::FsmDefinition> def) {
    auto f = std::make_unique<eng::Fsm>();
    f->setDefinition(std::move(def));
    return static_cast<eng::Fsm*>(o.addComponent(std::move(f)));
}

}  // namespace

int main() {
    eng::registerFsmTypes();
    eng::World world;
    world.createScene("Bench");

    // 1,000 machines, one every-frame action each.
    {
        auto def = parse(R"({"start": "Run", "variables": {"t": {"float": 0}}, "states": {
            "Run": {"actions": [{"type": "AddFloat", "variable": "t", "add": 1, "everyFrame": true,
                                 "perSecond": true}]}}})");
        for (int i = 0; i < 1000; ++i) addMachine(world.createObject("M" + std::to_string(i)), def);
        world.runFrame(1.0f / 60);  // start
        const int frames = 200;
        const double s = bestSeconds(5, [&] {
            for (int i = 0; i < frames; ++i) world.runFrame(1.0f / 60);
        });
        std::printf(
            "frame with 1,000 machines, one every-frame action each: %.3f ms (target at most 0.3 "
            "ms)\n",
            s * 1e3 / frames);
    }

    // Events: one that switches state (exit, enter of one action, listener),
    // and one offered to the state's action and the transitions without a match.
    {
        eng::Object& o = world.createObject("Target");
        eng::Fsm* f = addMachine(o, parse(R"({"start": "A", "states": {
            "A": {"actions": [{"type": "Wait", "seconds": 100}], "transitions": {"go": "B"}},
            "B": {"actions": [{"type": "Wait", "seconds": 100}], "transitions": {"back": "A"}}},
            "globalTransitions": {"S_Win": "A"}})"));
        world.runFrame(1.0f / 60);
        int changes = 0;
        f->setStateChangeListener([&](const std::string&) { ++changes; });
        const std::string go = "go", back = "back", miss = "nothing";
        const int events = 100000;
        // The loop guard counts per frame; a new frame number every 500 switches keeps it quiet.
        const double sw = bestSeconds(5, [&] {
            for (int i = 0; i < events; ++i) {
                if (i % 500 == 0) ++world.time().frameCount;
                f->sendEvent((i & 1) ? back : go);
            }
        });
        const double none = bestSeconds(5, [&] {
            for (int i = 0; i < events; ++i) f->sendEvent(miss);
        });
        std::printf("100,000 events that switch state: %.0f ns per event (target at most 500 ns)\n",
                    sw * 1e9 / events);
        std::printf("100,000 events with no transition: %.0f ns per event\n", none * 1e9 / events);
        std::printf("(%d state changes, machine %s)\n", changes,
                    f->stopped() ? "stopped" : "running");
    }
    return 0;
}
