// A component that records its hooks, for lifecycle tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

struct HookLog {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        // The separator depends on the text so far, so there is no leading space: "a.start" and
        // "a.update" give "a.start a.update", and an empty log gives "".
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Probe : public eng::Component {
public:
    // Shared by all probes and not owned by them; while it is null, hooks leave no record.
    static inline HookLog* log = nullptr;
    std::string label = "probe";
    int number = 0;
    float speed = 1;
    eng::Ref<eng::Object> target;
    eng::Ref<Probe> partner;
    std::function<void(Probe&)> onUpdate;  // per-test behaviour

    void update() override {
        note("update");
        // Called after the note, so hooks that the callback sets off are logged behind this
        // update.
        if (onUpdate) onUpdate(*this);
    }
    bool receiveMessage(std::string_view name, const std::any& arg) override {
        if (name != "Poke") return false;
        // The pointer form of any_cast gives null for an empty or differently typed argument,
        // which is then logged as -1 rather than thrown.
        const int* n = std::any_cast<int>(&arg);
        note("poke" + std::to_string(n ? *n : -1));
        return true;
    }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& hook) {
        if (log) log->add(label + "." + hook);
    }
};

// Makes these members settable by name from scene and prefab files; onUpdate can be set only in
// code.
inline void registerProbe() {
    eng::Types::add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("number", &Probe::number)
        .field("speed", &Probe::speed)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner);
}
