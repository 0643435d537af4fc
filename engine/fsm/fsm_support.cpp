/*
 * Glue around the state machines: it turns UI clicks into machine events, reports which state the
 * machines of a world are in, writes machine definitions as a Graphviz graph and registers the
 * component types. fsmActiveStates gathers the data, and the text report and the log report both
 * format its result, so a change there shows up in both. The graph is built from definitions alone
 * and needs no running machine.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_click.h"
#include "engine/fsm/fsm_dot.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/fsm/fsm_report.h"

namespace eng {

// ---- click forwarding ------------------------------------------------------------

bool FsmClickForwarder::receiveMessage(std::string_view msg, const std::any&) {
    // Other messages are refused silently; a click whose event cannot be sent also returns false,
    // but leaves a warning.
    if (msg != "OnClick") return false;
    if (!Fsm::sendEventTo(object(), fsm, event)) {
        log::warn(object().path(), ": FsmClickForwarder: Could not find FSM: ", fsm);
        return false;
    }
    return true;
}

// Takes the same path as an OnClick message; the result can be dropped because a failure has
// already been logged.
void FsmClickForwarder::onPointerClick(PointerEventData&) {
    receiveMessage("OnClick", {});
}

// ---- report ----------------------------------------------------------------------

std::vector<FsmStatus> fsmActiveStates(World& world) {
    std::vector<FsmStatus> out;
    auto collect = [&](Scene* s) {
        // With no active scene the list holds just the persistent scene's machines.
        if (!s) return;
        for (Object* r : s->roots())
            for (Fsm* f : r->getAllInChildren<Fsm>(true))
                out.push_back({f->object().path(), f->name, f->activeStateName(), f->stopped()});
    };
    collect(world.activeScene());
    collect(&world.persistentScene());
    return out;
}

std::string fsmReport(World& world) {
    std::string text;
    for (auto& s : fsmActiveStates(world))
        text += s.objectPath + " [" + s.machine +
                "]: " + (s.state.empty() ? "(not started)" : s.state) +
                (s.stopped ? " (stopped)" : "") + "\n";
    return text;
}

void logFsmReport(World& world) {
    const auto states = fsmActiveStates(world);
    log::info("machines: ", states.size());
    for (auto& s : states)
        log::info("  ", s.objectPath, " [", s.machine,
                  "]: ", s.state.empty() ? "(not started)" : s.state,
                  s.stopped ? " (stopped)" : "");
}

// False for a missing machine and for one that is not running, whatever state name it still holds.
bool fsmInState(const Object& o, std::string_view machineName, std::string_view state) {
    const Fsm* f = Fsm::find(o, machineName);
    return f && f->running() && f->activeStateName() == state;
}

// ---- DOT -------------------------------------------------------------------------

namespace {
// Builds a DOT string literal: a"b becomes "a\"b", and a line break becomes a backslash and an n,
// which Graphviz shows as a new line in the label.
std::string quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\n') {
            q += "\\n";
            continue;
        }
        q += c;
    }
    return q + "\"";
}
}  // namespace

std::string fsmToDot(const std::vector<FsmGraphEntry>& machines) {
    std::string dot =
        "digraph machines {\n  rankdir=LR;\n  node [shape=box, style=rounded, fontname=\"sans\"];\n"
        "  edge [fontname=\"sans\", fontsize=10];\n";
    for (size_t m = 0; m < machines.size(); ++m) {
        const FsmDefinition* def = machines[m].def;
        if (!def) continue;
        // Ids come from indices, m0_2 being state 2 of machine 0, so equal state names in
        // different machines cannot collide. A skipped null definition still uses up its number.
        const std::string id = "m" + std::to_string(m) + "_";
        dot += "  subgraph cluster_" + std::to_string(m) +
               " {\n    label=" + quote(machines[m].title) + ";\n";
        for (size_t s = 0; s < def->states.size(); ++s) {
            const auto& st = def->states[s];
            std::string label = st.name;
            for (auto& a : st.actions) label += "\n· " + a->type().name;
            dot += "    " + id + std::to_string(s) + " [label=" + quote(label) +
                   (static_cast<int>(s) == def->start ? ", penwidth=2.5" : "") + "];\n";
        }
        // A negative start gets no entry marker and matches no state index above.
        if (def->start >= 0) {
            dot += "    " + id + "start [shape=point, width=0.15];\n";
            dot += "    " + id + "start -> " + id + std::to_string(def->start) + ";\n";
        }
        // A transition on GO from state 1 to state 2 of machine 0 gives m0_1 -> m0_2 [label="GO"].
        for (size_t s = 0; s < def->states.size(); ++s)
            for (auto& t : def->states[s].transitions)
                dot += "    " + id + std::to_string(s) + " -> " + id + std::to_string(t.target) +
                       " [label=" + quote(t.event) + "];\n";
        // Global transitions have no source state, so one plain text node stands in as the tail of
        // their dashed edges.
        if (!def->globalTransitions.empty()) {
            dot += "    " + id + "any [label=\"any state\", shape=plaintext];\n";
            for (auto& t : def->globalTransitions)
                dot += "    " + id + "any -> " + id + std::to_string(t.target) +
                       " [label=" + quote(t.event) + ", style=dashed];\n";
        }
        dot += "  }\n";
    }
    return dot + "}\n";
}

// ---- registration ------------------------------------------------------------------

void registerFsmTypes() {
    // The strings are separate from the C++ names: renaming a member leaves its registered name as
    // it was.
    Types::add<Fsm>("Fsm")
        .field("name", &Fsm::name)
        .field("restartOnEnable", &Fsm::restartOnEnable)
        .field("machine", &Fsm::machine);
    Types::add<FsmClickForwarder>("FsmClickForwarder")
        .field("fsm", &FsmClickForwarder::fsm)
        .field("event", &FsmClickForwarder::event);
    registerFsmStandardActions();
}

}  // namespace eng
