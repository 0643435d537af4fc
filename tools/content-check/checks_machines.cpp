// Recorded machines that come back in the wrong state: a change into a
// machine's start state is never recorded, so a recorded machine (one with
// KLInitState or JInitState) whose state goes back to the start keeps the
// state it left from as its record, and a restart puts it there again. When
// that state does something (a banner, a dialog, a sound, an event to
// another machine), the player sees it again on every entry.
#include <set>
#include <string>

#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

namespace {

// Actions that only steer the machine itself: running them again on a
// restart shows nothing.
bool onlySteers(const eng::Json& action) {
    static const std::set<std::string> steering = {
        "Wait",          "NextFrameEvent", "SetInt",   "SetFloat",   "SetBool",
        "SetString",     "AddInt",         "AddFloat", "CompareInt", "CompareFloat",
        "CompareString", "BoolTest",       "Log"};
    return action.is_object() && action.contains("type") && action["type"].is_string() &&
           steering.count(action["type"].get<std::string>()) > 0;
}

bool records(const eng::Json& states) {
    for (auto& [_, def] : states.items()) {
        if (!def.is_object() || !def.contains("actions") || !def["actions"].is_array()) continue;
        for (auto& a : def["actions"])
            if (a.is_object() && a.contains("type") && a["type"].is_string() &&
                (a["type"] == "KLInitState" || a["type"] == "JInitState"))
                return true;
    }
    return false;
}

void checkMachine(const std::string& file, const std::string& place, const eng::Json& machine,
                  Report& report) {
    if (!machine.is_object() || !machine.contains("start") || !machine["start"].is_string() ||
        !machine.contains("states") || !machine["states"].is_object())
        return;
    const eng::Json& states = machine["states"];
    const std::string start = machine["start"].get<std::string>();
    if (!records(states)) return;
    for (auto& [state, def] : states.items()) {
        if (state == start || !def.is_object() || !def.contains("transitions") ||
            !def["transitions"].is_object())
            continue;
        bool back = false;
        for (auto& [_, to] : def["transitions"].items()) back = back || to == start;
        if (!back || !def.contains("actions") || !def["actions"].is_array()) continue;
        bool tells = false;
        for (auto& a : def["actions"]) tells = tells || !onlySteers(a);
        if (!tells) continue;
        report.add(file, place + "state '" + state + "'",
                   "goes back to the start state '" + start +
                       "', which is not recorded: a restart brings the machine back in '" + state +
                       "' and runs it again (start in a state that only records and goes on)");
    }
}

void checkMachineRestarts(Content& content, Report& report) {
    // A machine file is reported once, not once per object that names it.
    std::set<std::string> filesSeen;
    for (auto* trees : {&content.scenes(report), &content.prefabs(report)})
        for (auto& tree : *trees)
            forEachObject(tree, [&](const eng::Object& o) {
                for (size_t i = 0; i < o.componentCount(); ++i) {
                    auto* fsm = dynamic_cast<const eng::Fsm*>(o.component(i));
                    if (!fsm) continue;
                    if (fsm->machine.path.empty()) {
                        checkMachine(tree.file, o.path() + ": Fsm '" + fsm->name + "': ",
                                     fsm->machine.inlineDoc(), report);
                    } else if (filesSeen.insert(fsm->machine.path).second) {
                        checkMachine(fsm->machine.path + ".json", "",
                                     content.json(fsm->machine.path, report, false), report);
                    }
                }
            });
}

}  // namespace

void addMachineChecks(std::vector<Check>& out) {
    out.push_back({"machine-restarts",
                   "a recorded machine never goes back to its start state from a state that "
                   "shows something (a restart would show it again)",
                   checkMachineRestarts});
}

}  // namespace contentcheck
