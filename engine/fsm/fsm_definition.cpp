/*
 * Turns a machine's JSON into an FsmDefinition and reports what is wrong with it. A Reader fills
 * the definition and collects problems as it goes, so one bad entry does not hide the next; read()
 * then passes them to the ReadContext, at once or after the scene object is built. Inline JSON,
 * machine files and code all go through read(). State names become indices on the way, which makes
 * the order of steps in machine() matter.
 */
#include "engine/fsm/fsm_definition.h"

#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_io.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"

namespace eng {

int FsmDefinition::stateIndex(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// A static member because FsmAction befriends FsmDefinition, not the file-local Reader that needs
// these private fields set.
void FsmDefinition::place(FsmAction& a, const FsmActionType* type, int state, int index) {
    a.type_ = type;
    a.state_ = state;
    a.index_ = index;
}

namespace {

// With error false it is a warning, which does not add to errorCount.
struct Problem {
    bool error;
    std::string text;
};

struct Reader {
    FsmDefinition& def;
    std::vector<Problem> problems;

    void error(const std::string& where, const std::string& message) {
        ++def.errorCount;
        problems.push_back({true, where.empty() ? message : where + ": " + message});
    }
    void warn(const std::string& where, const std::string& message) {
        problems.push_back({false, where.empty() ? message : where + ": " + message});
    }

    // keepExisting is for globals, which machines share: a later declaration leaves the current
    // value alone. If KLGlobalCurStage already holds the int 3, declaring {"int": 1} keeps 3, and
    // declaring it as a string is an error.
    void variables(const Json& j, FsmVariables& into, const char* what, bool keepExisting) {
        if (!j.is_object())
            return error(what, std::string("expected an object, found ") + fsmJsonKind(j));
        for (auto& [key, value] : j.items()) {
            FsmVariable v;
            v.name = key;
            std::string problem;
            if (!fsmReadDeclaration(value, v, problem)) {
                error(std::string(what) + "." + key, problem);
                continue;
            }
            if (FsmVariable* existing = into.find(key)) {
                if (!keepExisting)
                    error(std::string(what) + "." + key, "declared twice");
                else if (existing->type() != v.type())
                    error(std::string(what) + "." + key, std::string("already declared as ") +
                                                             fsmTypeName(existing->type()) +
                                                             ", not " + fsmTypeName(v.type()));
                continue;
            }
            into.declare(key, v.value).objectPath = v.objectPath;
        }
    }

    // Entries that fail are reported and left out, so each target stored here is a valid index
    // into def.states. The state names must be in place before this runs.
    void transitions(const Json& j, std::vector<FsmTransition>& out, const std::string& where) {
        if (!j.is_object())
            return error(where, std::string("expected {\"EVENT\": \"STATE\", ...}, found ") +
                                    fsmJsonKind(j));
        for (auto& [event, target] : j.items()) {
            if (!target.is_string()) {
                error(where + "." + event,
                      std::string("expected a state name, found ") + fsmJsonKind(target));
                continue;
            }
            const int t = def.stateIndex(target.get<std::string>());
            if (t < 0) {
                error(where + "." + event, "no state named '" + target.get<std::string>() + "'");
                continue;
            }
            out.push_back({event, t});
        }
    }

    // Returns null when the type is missing or unknown. A bad parameter is reported but does not
    // drop the action, which keeps whatever the parameter's reader left in the member.
    std::unique_ptr<FsmAction> action(const Json& j, const std::string& where) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            error(where, "an action needs {\"type\": \"Name\", ...}");
            return nullptr;
        }
        const std::string type = j["type"].get<std::string>();
        const FsmActionType* info = FsmActions::find(type);
        const std::string at = where + " (" + type + ")";
        if (!info) {
            error(at, "unknown action type '" + type + "'");
            return nullptr;
        }
        std::unique_ptr<FsmAction> a = info->make();
        // The type has to be set now, since the caller goes through a->type(), which dereferences
        // it. The position stays -1 until the caller knows the slot.
        FsmDefinition::place(*a, info, -1, -1);
        std::vector<std::string> problems;
        FsmParamCheck check{def.variables, problems};
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const FsmParamInfo* p = info->find(key);
            if (!p) {
                warn(at + "." + key, "unknown parameter");
                continue;
            }
            // check refers to this same vector, so clearing it for each key ties the messages to
            // the parameter that caused them.
            problems.clear();
            p->read(*a, value, check);
            for (auto& m : problems) error(at + "." + key, m);
        }
        // Tests presence alone; a value that is present but malformed is left to the loop above.
        for (auto& p : info->params)
            if (p.required && !j.contains(p.name)) error(at, "missing parameter '" + p.name + "'");
        return a;
    }

    // Variables come before states because actions check their bindings against def.variables, and
    // states come before globalTransitions and start because those look names up with
    // stateIndex().
    void machine(const Json& j) {
        static const char* kKnown[] = {"start", "variables", "globals", "states",
                                       "globalTransitions"};
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (auto* k : kKnown) known |= key == k;
            if (!known) warn(key, "unknown field");
        }
        if (auto it = j.find("variables"); it != j.end())
            variables(*it, def.variables, "variables", false);
        if (auto it = j.find("globals"); it != j.end())
            variables(*it, fsmGlobals(), "globals", true);

        const Json* states = nullptr;
        if (auto it = j.find("states"); it != j.end()) {
            if (it->is_object())
                states = &*it;
            else
                error("states",
                      std::string("expected {\"STATE\": {...}, ...}, found ") + fsmJsonKind(*it));
        }
        // Names first, so transitions may lead to states further down.
        if (states)
            for (auto& [key, value] : states->items()) {
                // Slot i belongs to the i-th key: the second loop walks the same object again and
                // counts along, so a state gets its slot even if its body turns out unusable.
                def.states.emplace_back();
                def.states.back().name = key;
            }
        if (states) {
            size_t index = 0;
            for (auto& [key, value] : states->items()) {
                FsmStateDef& s = def.states[index];
                const std::string where = "state '" + key + "'";
                if (!value.is_object()) {
                    error(where,
                          std::string(
                              "expected {\"actions\": [...], \"transitions\": {...}}, found ") +
                              fsmJsonKind(value));
                    // Without this increment the next state's contents would land in this slot.
                    // With A malformed and B fine, A stays empty at index 0 and B fills index 1.
                    ++index;
                    continue;
                }
                for (auto& [k, v] : value.items()) {
                    if (k == "actions") {
                        if (!v.is_array()) {
                            error(where + ".actions",
                                  std::string("expected an array, found ") + fsmJsonKind(v));
                            continue;
                        }
                        // Messages count the file's entries from 1, while the stored index is the
                        // place in s.actions from 0. If the second of three actions has an unknown
                        // type, the error says action 2 and the third is stored at index 1.
                        for (size_t i = 0; i < v.size(); ++i)
                            if (auto a =
                                    action(v[i], where + ": action " + std::to_string(i + 1))) {
                                FsmDefinition::place(*a, &a->type(), static_cast<int>(index),
                                                     static_cast<int>(s.actions.size()));
                                s.actions.push_back(std::move(a));
                            }
                    } else if (k == "transitions") {
                        transitions(v, s.transitions, where + ".transitions");
                    } else {
                        warn(where + "." + k, "unknown field");
                    }
                }
                ++index;
            }
        }
        if (auto it = j.find("globalTransitions"); it != j.end())
            transitions(*it, def.globalTransitions, "globalTransitions");

        if (auto it = j.find("start"); it == j.end()) {
            if (def.states.empty())
                error("", "a machine needs \"states\" and a \"start\" state");
            else
                error("", "no \"start\" state; the machine will not start");
        } else if (!it->is_string()) {
            error("start", std::string("expected a state name, found ") + fsmJsonKind(*it));
        } else {
            // The name is kept even when the look-up fails and start becomes -1.
            def.startName = it->get<std::string>();
            def.start = def.stateIndex(def.startName);
            if (def.start < 0)
                error("start",
                      "no state named '" + def.startName + "'; the machine will not start");
        }
    }
};

}  // namespace

std::shared_ptr<FsmDefinition> FsmDefinition::read(const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.error(std::string("a machine is {\"start\": ..., \"states\": {...}}, not ") +
                  fsmJsonKind(j));
        return nullptr;
    }
    auto def = std::make_shared<FsmDefinition>();
    def->source = ctx.where();
    Reader reader{*def, {}};
    reader.machine(j);
    if (reader.problems.empty()) return def;
    if (ctx.objectPath.empty()) {
        // A machine file or code: the file and the state say where.
        for (auto& p : reader.problems) p.error ? ctx.error(p.text) : ctx.warn(p.text);
        return def;
    }
    // Inside a scene or prefab the component's name may come after its
    // machine; report once the file is built, naming the machine.
    const std::string at = ctx.objectPath + ": " + ctx.fieldPath;
    // Weak, so the pending callback does not keep a dropped definition alive. If it is gone, or
    // the object is null, the problems are still reported, just without the machine's name.
    std::weak_ptr<const FsmDefinition> weak = def;
    // ctx is captured by reference, so it must still exist when the callback runs. The location
    // text is captured by value, because ctx.fieldPath may have moved on by then.
    ctx.deferReference(ctx.objectPath,
                       [&ctx, at, weak, problems = std::move(reader.problems)](Object* o) {
                           std::string machine;
                           const auto target = weak.lock();
                           if (o && target)
                               for (Fsm* f : o->getAll<Fsm>())
                                   if (f->definition() == target.get())
                                       machine = "machine '" + f->name + "': ";
                           for (auto& p : problems) {
                               // With object path Room/Door, field path fsm and a machine named
                               // Main, a line starts "Room/Door: fsm: machine 'Main': state
                               // 'S_Open': action 2 (Wait).seconds: ".
                               const std::string line = at + ": " + machine + p.text;
                               p.error ? ctx.error(line) : ctx.warn(line);
                           }
                       });
    return def;
}

std::shared_ptr<FsmDefinition> FsmDefinition::fromJson(const Json& j, std::string source) {
    ReadContext ctx(std::move(source), nullptr);
    return read(j, ctx);
}

// Null when the text is empty, does not parse or is not a JSON object; a machine with errors
// inside is still returned. Messages name the path relative to the resource root.
std::shared_ptr<FsmDefinition> FsmDefinition::loadResource(const ResourceFile& file) {
    const std::string display =
        file.path.lexically_relative(file.resources.root()).generic_string();
    const std::string text = file.readText();
    Json doc;
    if (text.empty() || !parseJson(text, display, doc)) return nullptr;
    ReadContext ctx(display, &file.resources);
    auto def = read(doc, ctx);
    if (def) def->name = file.name;
    return def;
}

// Leaves at most one of path and inlineJson filled, which is how write() knows the form to give
// back. The path survives a failed load, so saving does not lose it.
void Codec<FsmMachineRef>::read(const Json& j, FsmMachineRef& v, ReadContext& ctx) {
    if (j.is_string()) {
        v.path = j.get<std::string>();
        v.inlineJson.reset();
        v.def.reset();
        if (!ctx.resources())
            return ctx.error("machine file '" + v.path + "' cannot be loaded here");
        v.def = ctx.resources()->load<FsmDefinition>(v.path);
        if (!v.def) ctx.error("machine file '" + v.path + "' could not be loaded");
        return;
    }
    // write() tests path first, so a leftover one would win over the new inline machine.
    v.path.clear();
    // Stored before reading and kept even if read() returns null, so malformed input can still be
    // written back.
    v.inlineJson = std::make_shared<const Json>(j);
    v.def = FsmDefinition::read(j, ctx);
}

Json Codec<FsmMachineRef>::write(const FsmMachineRef& v) {
    if (!v.path.empty()) return v.path;
    return v.inlineDoc();
}

// The static null value gives the reference something to point to when there is no inline machine;
// otherwise it is valid as long as some copy holds inlineJson.
const Json& FsmMachineRef::inlineDoc() const {
    static const Json none;
    return inlineJson ? *inlineJson : none;
}

}  // namespace eng
