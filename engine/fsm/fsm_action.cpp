/*
 * Connects state-machine actions to their machine and to the data that configures them. When a
 * definition is read, the parameter readers turn JSON into targets and values, and report mistakes
 * through FsmParamCheck instead of stopping. At run time these parameters are resolved on each
 * use: a bound one is looked up among the machine's variables or the globals, and a path is walked
 * from the action's owner. Action types live in one registry, keyed by name.
 */
#include "engine/fsm/fsm_action.h"

#include <algorithm>
#include <map>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"

namespace eng {

// ---- FsmAction -----------------------------------------------------------------

void FsmAction::finish() {
    // The machine is told once, however often an action calls finish. The flag is set before the
    // call, so the machine already sees this action as finished.
    if (finished_) return;
    finished_ = true;
    if (machine_) machine_->actionFinished();
}

// Needs an action that is attached to a machine; where and sendEvent also work without one.
Object& FsmAction::owner() const {
    return machine_->object();
}
World& FsmAction::world() const {
    return machine_->world();
}

// Describes the action for log messages. The index is shown from 1: index_ 0 in a state Idle gives
// "state 'Idle' action 1" and then the type name in brackets.
std::string FsmAction::where() const {
    std::string s;
    if (machine_ && machine_->definition() && state_ >= 0)
        s = "state '" + machine_->definition()->states[state_].name + "' ";
    return s + "action " + std::to_string(index_ + 1) + " (" + (type_ ? type_->name : "?") + ")";
}

void FsmAction::sendEvent(const std::string& event) const {
    if (!event.empty() && machine_) machine_->sendEvent(event);
}

FsmVariable* fsmLookup(const FsmAction& a, const std::string& name, bool global) {
    if (global) return fsmGlobals().find(name);
    return a.machine().variables().find(name);
}

// ---- targets -------------------------------------------------------------------

Object* fsmResolvePath(Object& from, std::string_view path) {
    // An empty path means the starting object itself, so the result is null only when a named
    // object is not found.
    if (path.empty() || path == "self") return &from;
    if (path.front() == '/') {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        // For "/Level/Door/Lock" the root must be named Level, and find gets "Door/Lock". Without
        // a second slash the root itself is the result.
        const std::string_view first = path.substr(0, slash);
        auto under = [&](Object* root) -> Object* {
            if (!root || root->name() != first) return nullptr;
            return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
        };
        // The object's own scene comes first, then the persistent and the active scene, so a root
        // of the same name nearby wins.
        if (Scene* s = from.scene())
            for (Object* r : s->roots())
                if (Object* o = under(r)) return o;
        if (World* w = from.world()) {
            for (Object* r : w->persistentScene().roots())
                if (Object* o = under(r)) return o;
            if (Scene* active = w->activeScene())
                for (Object* r : active->roots())
                    if (Object* o = under(r)) return o;
        }
        // Covers an object whose tree belongs to no scene.
        return under(from.root());
    }
    // Relative paths go one part at a time: "../Door" steps to the parent, then to its child Door.
    // Empty parts and "." stay in place, and a missing parent or child ends the walk with null.
    Object* at = &from;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..")
            at = at->parent();
        else if (part != "." && !part.empty())
            at = at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// A binding takes precedence over the path. If the variable is missing or does not hold an object,
// the result is null, with no fall back to the path.
Object* FsmTarget::get(const FsmAction& a) const {
    if (!var_.empty()) {
        if (FsmVariable* v = fsmLookup(a, var_, global_))
            if (auto* r = std::get_if<Ref<Object>>(&v->value)) return r->get();
        return nullptr;
    }
    return fsmResolvePath(a.owner(), path);
}

// An empty event name means that nothing is to be sent. A missing object or machine is only
// logged, and the calling action carries on.
void fsmSend(const FsmAction& from, const FsmEventTarget& to, const std::string& event) {
    if (event.empty()) return;
    switch (to.kind) {
        case FsmEventTarget::Self:
            from.machine().sendEvent(event);
            break;
        case FsmEventTarget::All:
            Fsm::broadcastEvent(from.world(), event);
            break;
        case FsmEventTarget::Object:
            if (Object* o = to.object.get(from)) {
                if (!Fsm::sendEventTo(*o, to.fsm, event))
                    log::warn(from.machine().object().path(), ": ", from.where(), ": no machine '",
                              to.fsm, "' on ", o->path(), " for event '", event, "'");
            } else {
                log::warn(from.machine().object().path(), ": ", from.where(),
                          ": no target object for event '", event, "'");
            }
            break;
    }
}

// A bound parameter is read anew on each call, so it follows changes to the variable. A missing
// variable gives a default FsmValue.
FsmValue FsmAnyParam::get(const FsmAction& a) const {
    if (!var_.empty()) {
        if (FsmVariable* v = fsmLookup(a, var_, global_)) return v->value;
        return {};
    }
    return value_;
}

std::any FsmAnyParam::getAny(const FsmAction& a) const {
    if (empty()) return {};
    // Unwraps the variant, so the any holds the plain value and the receiver casts to that type,
    // not to FsmValue.
    return std::visit([](const auto& v) -> std::any { return v; }, get(a));
}

// ---- registry ------------------------------------------------------------------

namespace {
// Built on first use, so types can register during static initialisation in any order. The
// transparent comparison lets find look up a string_view without making a string.
std::map<std::string, std::unique_ptr<FsmActionType>, std::less<>>& actionTypes() {
    static std::map<std::string, std::unique_ptr<FsmActionType>, std::less<>> types;
    return types;
}
}  // namespace

// Registering a name again reuses the same FsmActionType object, so pointers obtained from find
// stay valid.
FsmActionType& FsmActions::registerType(const std::string& name) {
    auto& slot = actionTypes()[name];
    if (!slot)
        slot = std::make_unique<FsmActionType>();
    else
        slot->params.clear();  // registered again: start over
    slot->name = name;
    return *slot;
}

const FsmActionType* FsmActions::find(std::string_view name) {
    auto& m = actionTypes();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

// The names come out sorted, since the map is ordered.
std::vector<std::string> FsmActions::names() {
    std::vector<std::string> out;
    for (auto& [k, _] : actionTypes()) out.push_back(k);
    return out;
}

// ---- parameter readers ---------------------------------------------------------

bool FsmParamCheck::checkBinding(const std::string& name, bool global,
                                 std::optional<FsmVarType> type) {
    // Without a type, any existing variable will do. Both failures are reported through error
    // here, so callers need not add a message.
    const FsmVariable* v = global ? fsmGlobals().find(name) : locals.find(name);
    if (!v) {
        error(std::string("binding to a missing ") + (global ? "global" : "variable") + " '" +
              name + "'");
        return false;
    }
    if (type && v->type() != *type) {
        error(std::string(global ? "global" : "variable") + " '" + name + "' is " +
              fsmTypeName(v->type()) + ", expected " + fsmTypeName(*type));
        return false;
    }
    return true;
}

namespace fsmdetail {

// True means that j has the form of a binding, not that it is valid: {"var": 5} reports an error,
// leaves var unchanged and still returns true. An object with a second key is not a binding, and
// false leaves the caller to try other forms.
bool readBinding(const Json& j, std::string& var, bool& global, FsmParamCheck& check) {
    if (!j.is_object() || j.size() != 1) return false;
    auto it = j.find("var");
    global = false;
    if (it == j.end()) {
        it = j.find("global");
        global = true;
    }
    if (it == j.end()) return false;
    if (!it->is_string()) {
        check.error(std::string("a binding names a variable with a string, found ") +
                    fsmJsonKind(*it));
        return true;
    }
    var = it->get<std::string>();
    return true;
}

// A plain string is short for a variable of the machine; a global needs the object form. Whether
// the variable exists is not checked here.
bool readVarName(const Json& j, std::string& var, bool& global, FsmParamCheck& check) {
    if (j.is_string()) {
        var = j.get<std::string>();
        global = false;
        return true;
    }
    if (readBinding(j, var, global, check)) return true;
    check.error(std::string("expected a variable name or {\"global\": name}, found ") +
                fsmJsonKind(j));
    return false;
}

bool isArray(const Json& j) {
    return j.is_array();
}
size_t size(const Json& j) {
    return j.size();
}
const Json& element(const Json& array, size_t i) {
    return array[i];
}

// A path is stored as text and resolved only in FsmTarget::get, whereas a binding is checked now
// and must name an object variable.
void readTarget(const Json& j, FsmTarget& t, FsmParamCheck& check) {
    if (j.is_null()) {
        t = {};
        return;
    }
    if (j.is_string()) {
        t.path = j.get<std::string>();
        return;
    }
    if (readBinding(j, t.var_, t.global_, check)) {
        check.checkBinding(t.var_, t.global_, FsmVarType::Object);
        return;
    }
    check.error(std::string("expected an object path or {\"var\": name}, found ") + fsmJsonKind(j));
}

}  // namespace fsmdetail

void FsmParamCodec<FsmEventTarget>::read(const Json& j, FsmEventTarget& t, FsmParamCheck& check) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "self")
            t.kind = FsmEventTarget::Self;
        else if (s == "all")
            t.kind = FsmEventTarget::All;
        else
            check.error(
                "an event target is \"self\", \"all\" or {\"object\": path, \"fsm\": name}, not "
                "\"" +
                s + "\"");
        return;
    }
    if (!j.is_object())
        return check.error(std::string("expected an event target, found ") + fsmJsonKind(j));
    // The object form sets the kind first; its keys may come in any order, and one that is absent
    // leaves its field as it was.
    t.kind = FsmEventTarget::Object;
    for (auto& [k, v] : j.items()) {
        if (k == "object")
            fsmdetail::readTarget(v, t.object, check);
        else if (k == "fsm" && v.is_string())
            t.fsm = v.get<std::string>();
        else
            check.error("an event target has \"object\" and \"fsm\", not \"" + k + "\"");
    }
}

void FsmParamCodec<FsmAnyParam>::read(const Json& j, FsmAnyParam& p, FsmParamCheck& check) {
    // Tried first, because a constant may be written as a JSON object too. A binding may have any
    // type here, hence the nullopt.
    if (fsmdetail::readBinding(j, p.var_, p.global_, check)) {
        check.checkBinding(p.var_, p.global_, std::nullopt);
        return;
    }
    FsmVariable v;
    std::string error;
    if (fsmReadDeclaration(j, v, error)) {
        // Refused before anything is stored, so p keeps its earlier value; an object can still be
        // passed through a binding.
        if (fsmTypeOf(v.value) == FsmVarType::Object)
            return check.error("an object constant is not allowed here");
        p.value_ = v.value;
        p.has_ = true;
        return;
    }
    check.error(error);
}

}  // namespace eng
