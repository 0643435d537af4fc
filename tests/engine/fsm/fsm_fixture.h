// A world with the machine types registered, a recording action and helpers
// to put machines on objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "testkit/testkit.h"

namespace fsmtest {

inline std::vector<std::string>* gLog = nullptr;

// Records its hooks as "label.hook"; can finish, send or consume on cue.
class Rec : public eng::FsmAction {
public:
    std::string label = "rec";
    bool finishOnEnter = false;
    std::string sendOnEnter;  // an event to its own machine from inside enter
    std::string consume;      // an event it eats
    std::string finishOn;     // an event that finishes it
    bool logUpdates = false;

    void wake() override { note("wake"); }
    void enter() override {
        note("enter");
        if (finishOnEnter) finish();
        if (!sendOnEnter.empty()) sendEvent(sendOnEnter);
    }
    void update() override {
        if (logUpdates) note("update");
    }
    void exit() override { note("exit"); }
    bool onEvent(const std::string& e) override {
        if (e == finishOn) finish();
        if (e == consume) {
            note("ate:" + e);
            return true;
        }
        return false;
    }

private:
    void note(const std::string& h) {
        if (gLog) gLog->push_back(label + "." + h);
    }
};

inline void registerOnce() {
    static bool done = [] {
        eng::registerFsmTypes();
        eng::FsmActions::add<Rec>("Rec")
            .param("label", &Rec::label)
            .param("finishOnEnter", &Rec::finishOnEnter)
            .param("sendOnEnter", &Rec::sendOnEnter)
            .param("consume", &Rec::consume)
            .param("finishOn", &Rec::finishOn)
            .param("logUpdates", &Rec::logUpdates);
        return true;
    }();
    (void)done;
}

struct FsmTest : ::testing::Test {
    testkit::WorldFixture fx{
        R"({"scenes": [{"name": "S", "path": "Scenes/S"}], "tags": ["Untagged", "FeatureTag"]})"};
    eng::World& w = *fx.world;
    std::vector<std::string> log;

    FsmTest() {
        registerOnce();
        gLog = &log;
        eng::fsmGlobals().clear();
    }
    ~FsmTest() override { gLog = nullptr; }

    // A machine from JSON text on `o` (it wakes at once when `o` is active).
    eng::Fsm* machine(eng::Object& o, const std::string& json, const std::string& name = "FSM",
                      bool restart = true) {
        auto f = std::make_unique<eng::Fsm>();
        f->name = name;
        f->restartOnEnable = restart;
        f->setDefinition(eng::FsmDefinition::fromJson(eng::Json::parse(json), "test"));
        return static_cast<eng::Fsm*>(o.addComponent(std::move(f)));
    }
    std::string joined() const {
        std::string out;
        for (auto& l : log) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

}  // namespace fsmtest
