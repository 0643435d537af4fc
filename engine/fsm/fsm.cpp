/*
 * Runs a state machine from a shared read-only definition: awake copies its variables and clones
 * its actions, start enters the first state, and update and sendEvent drive the active one. Entry
 * into a state goes through switchTo, which, except at a start, first leaves the old state and
 * tells the listener. Actions and the listener may call back in meanwhile, so the loops that
 * enter, update or notify actions remember serial_ and stop once it has moved. When the last
 * action of a state finishes, FINISHED is sent like any other event.
 */
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

namespace {
const std::string kNone;
}

std::string Fsm::describe() const {
    return "machine '" + name + "' on " + object().path();
}

const std::string& Fsm::activeStateName() const {
    if (current_ < 0 || !definition()) return kNone;
    return definition()->states[current_].name;
}

bool Fsm::hasState(std::string_view state) const {
    return definition() && definition()->stateIndex(state) >= 0;
}

const std::string& Fsm::startStateName() const {
    const FsmDefinition* def = definition();
    if (!def) return kNone;
    if (startOverride_ >= 0) return def->states[startOverride_].name;
    return def->start >= 0 ? def->states[def->start].name : kNone;
}

bool Fsm::setStartState(std::string_view state) {
    const int i = definition() ? definition()->stateIndex(state) : -1;
    if (i < 0) {
        log::warn(describe(), ": no state '", state, "' to start in");
        return false;
    }
    startOverride_ = i;
    return true;
}

bool Fsm::setState(std::string_view state) {
    const int i = definition() ? definition()->stateIndex(state) : -1;
    if (i < 0) {
        log::warn(describe(), ": no state '", state, "'");
        return false;
    }
    // Before the first entry there is nothing to leave, so only the start state changes. The
    // override stays set, so later restarts enter it too.
    if (!entered_) {
        startOverride_ = i;
        return true;
    }
    if (stopped_) {
        log::warn(describe(), ": stopped; not switching to '", state, "'");
        return false;
    }
    switchTo(i, false);
    return true;
}

// ---- lifecycle -----------------------------------------------------------------

void Fsm::awake() {
    initialise();
}

void Fsm::initialise() {
    const FsmDefinition* def = definition();
    if (!def) {
        log::error(describe(), " has no machine (\"machine\": {...} or a machine file)");
        return;
    }
    // Each machine works on its own copy, so changing a variable leaves the shared definition and
    // other machines alone.
    variables_ = def->variables;
    for (auto& v : variables_.all())
        if (!v.objectPath.empty()) {
            Object* o = fsmResolvePath(object(), v.objectPath);
            if (!o)
                log::warn(describe(), ": object variable '", v.name, "': '", v.objectPath,
                          "' resolves to nothing");
            v.value = Ref<Object>(o);
        }
    states_.clear();
    states_.resize(def->states.size());
    for (size_t s = 0; s < def->states.size(); ++s) {
        states_[s].def = &def->states[s];
        for (auto& proto : def->states[s].actions) {
            // The copy carries the prototype's type, state and index; the machine pointer is set
            // here because prototypes have none.
            auto a = proto->type_->clone(*proto);
            a->machine_ = this;
            states_[s].actions.push_back(std::move(a));
        }
    }
    initialised_ = true;
    for (auto& s : states_)
        for (auto& a : s.actions) a->wake();
}

void Fsm::start() {
    if (!initialised_) return;
    const int target = startOverride_ >= 0 ? startOverride_ : definition()->start;
    if (target < 0) {
        log::error(describe(), " has no valid start state ('", definition()->startName,
                   "'); it does not start");
        return;
    }
    switchTo(target, true);
}

void Fsm::onEnable() {
    // The first enabling does nothing here, as start does the entering. On a later one the old
    // state is left only now, since onDisable leaves it standing; this restart also lifts a stop
    // by the loop guard.
    if (!wasDisabled_) return;
    wasDisabled_ = false;
    if (!restartOnEnable || !entered_) return;
    const int target = startOverride_ >= 0 ? startOverride_ : definition()->start;
    if (target < 0) return;
    exitCurrent();
    current_ = -1;
    entered_ = false;
    stopped_ = false;
    switchTo(target, true);
}

void Fsm::onDisable() {
    wasDisabled_ = true;
}

void Fsm::onDestroy() {
    // Actions take back what they attached to other objects.
    if (entered_) exitCurrent();
    current_ = -1;
    entered_ = false;
}

// ---- switching -----------------------------------------------------------------

bool Fsm::guardAllows() {
    const std::int64_t frame = world().time().frameCount;
    if (frame != guardFrame_) {
        guardFrame_ = frame;
        guardCount_ = 0;
    }
    // With the limit at 1000, the 1000th switch in a frame passes and the 1001st stops the
    // machine. Clearing pending_ ends the loop in switchTo; stopped_ then holds in later frames
    // until onEnable restarts the machine.
    if (++guardCount_ <= kMaxTransitionsPerFrame) return true;
    stopped_ = true;
    pending_ = -1;
    log::error(describe(), ": more than ", kMaxTransitionsPerFrame,
               " transitions in one frame (in state '", activeStateName(),
               "'); the machine is stopped");
    return false;
}

// Works as a loop rather than by recursion. If an enter in state A sends an event leading to B,
// the nested call only stores B in pending_ and returns; enterCurrent breaks off, and the outer
// loop then leaves A and enters B. A call from an action's update finds switching_ false and runs
// the whole switch before it returns.
void Fsm::switchTo(int target, bool isStart) {
    if (stopped_ || !guardAllows()) return;
    ++serial_;
    pending_ = target;
    if (switching_) return;  // the loop below picks it up
    switching_ = true;
    bool first = isStart;
    while (pending_ >= 0 && !stopped_) {
        const int next = std::exchange(pending_, -1);
        if (first) {
            entered_ = true;
            switched_ = false;
        } else {
            exitCurrent();
            switched_ = true;
        }
        current_ = next;
        if (!first && listener_) {
            const std::uint64_t before = serial_;
            listener_(definition()->states[next].name);
            // The new state's actions were not entered yet, so the next round's exitCurrent finds
            // none to leave.
            if (serial_ != before) {  // the listener switched elsewhere
                first = false;
                continue;
            }
        }
        first = false;
        enterCurrent();
    }
    switching_ = false;
}

void Fsm::enterCurrent() {
    State& s = states_[current_];
    finishedSent_ = false;
    // All flags are reset before the first enter, so actions skipped by an early break count as
    // not entered and get neither update nor exit.
    for (auto& a : s.actions) a->finished_ = a->entered_ = false;
    const std::uint64_t serial = serial_;
    ++busy_;
    for (auto& a : s.actions) {
        a->entered_ = true;
        a->enter();
        // A transition from inside an enter skips the remaining actions.
        if (serial_ != serial || stopped_) break;
    }
    --busy_;
    if (serial_ == serial && !stopped_) checkFinished();
}

void Fsm::exitCurrent() {
    if (current_ < 0) return;
    exiting_ = true;
    for (auto& a : states_[current_].actions)
        if (a->entered_) {
            a->entered_ = false;
            a->exit();
        }
    exiting_ = false;
}

// A state without actions passes the loop at once and so sends FINISHED as soon as it is entered.
// finishedSent_ is set before sending, which limits it to one per entry.
void Fsm::checkFinished() {
    if (finishedSent_ || !running()) return;
    for (auto& a : states_[current_].actions)
        if (!a->finished_) return;
    finishedSent_ = true;
    sendEvent(kFinished);
}

// Inside enter or update the check waits until the loop over the actions is done; this path serves
// a finish from elsewhere, such as onEvent.
void Fsm::actionFinished() {
    if (busy_ == 0 && !switching_) checkFinished();
}

// ---- events --------------------------------------------------------------------

int Fsm::lookupTransition(const std::string& event) const {
    // The state's own transitions come before the global ones, and the first match wins.
    for (auto& t : states_[current_].def->transitions)
        if (t.event == event) return t.target;
    for (auto& t : definition()->globalTransitions)
        if (t.event == event) return t.target;
    return -1;
}

void Fsm::sendEvent(const std::string& event) {
    // A disabled machine hears nothing; events sent while a state is being
    // left are dropped, so an exit hook cannot redirect the transition.
    if (!running() || exiting_ || !isActiveAndEnabled()) return;
    const std::uint64_t serial = serial_;
    for (auto& a : states_[current_].actions) {
        if (!a->entered_) continue;
        if (a->onEvent(event)) return;  // consumed
        if (serial_ != serial || !running()) return;
    }
    const int target = lookupTransition(event);
    if (target >= 0) switchTo(target, false);
}

void Fsm::update() {
    if (!running()) return;
    State& s = states_[current_];
    const std::uint64_t serial = serial_;
    ++busy_;
    for (auto& a : s.actions) {
        if (!a->entered_ || a->finished_) continue;
        a->update();
        if (serial_ != serial || stopped_) break;
    }
    --busy_;
    if (serial_ == serial) checkFinished();
}

Fsm* Fsm::find(const Object& o, std::string_view fsmName) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* f = dynamic_cast<Fsm*>(o.component(i));
            f && (fsmName.empty() || f->name == fsmName))
            return f;
    return nullptr;
}

Fsm* Fsm::findOrWarn(const Object& o, std::string_view fsmName) {
    Fsm* f = find(o, fsmName);
    if (!f) log::warn("Could not find FSM: ", fsmName);
    return f;
}

void Fsm::warnMissingVariable(std::string_view var) {
    log::warn("Could not find variable: ", var);
}

bool Fsm::sendEventTo(Object& target, std::string_view fsmName, const std::string& event) {
    Fsm* f = find(target, fsmName);
    if (!f) return false;
    f->sendEvent(event);
    return true;
}

void Fsm::broadcastEvent(World& world, const std::string& event) {
    // Collected first, because a handler may destroy or disable machines, or change the hierarchy,
    // while events go out; each is tested again just before its turn.
    std::vector<Ref<Component>> machines;
    auto collect = [&](Scene* s) {
        if (!s) return;
        for (Object* r : s->roots())
            for (Fsm* f : r->getAllInChildren<Fsm>()) machines.emplace_back(f);
    };
    collect(world.activeScene());
    collect(&world.persistentScene());
    for (auto& m : machines)
        if (auto* f = static_cast<Fsm*>(m.get()); f && f->isActiveAndEnabled()) f->sendEvent(event);
}

bool Fsm::receiveMessage(std::string_view msg, const std::any& arg) {
    if (msg != "SetState") return false;
    // Answered even for an unknown state: setState has said what is wrong.
    if (const auto* s = std::any_cast<std::string>(&arg)) return setState(*s), true;
    // std::any_cast matches the exact type, so a string literal needs this second case.
    if (const auto* c = std::any_cast<const char*>(&arg)) return setState(*c), true;
    log::warn(describe(), ": SetState needs a state name");
    return true;
}

}  // namespace eng
