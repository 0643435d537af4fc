// The base of everything a state does, and the typed parameters actions read
// from the machine file: constants, or bindings to a machine or global
// variable, read when the state is entered.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/fsm/fsm_variables.h"

namespace eng {

class Fsm;
class World;
struct FsmActionType;

class FsmAction {
public:
    FsmAction() = default;
    FsmAction(const FsmAction&) = default;  // instances are copied from the loaded prototype
    FsmAction& operator=(const FsmAction&) = delete;
    virtual ~FsmAction() = default;

    // Once, when the machine initialises.
    virtual void wake() {}
    // When its state is entered; call finish() when done.
    virtual void enter() {}
    // Every frame while the state is active and this action has not finished.
    virtual void update() {}
    // When its state is left (only for actions that were entered).
    virtual void exit() {}
    // Every event that reaches the machine while the state is active; return
    // true to consume it (the transitions do not see it).
    virtual bool onEvent(const std::string& /*event*/) { return false; }

    void finish();
    bool finished() const { return finished_; }

    Fsm& machine() const { return *machine_; }
    Object& owner() const;
    World& world() const;
    const FsmActionType& type() const { return *type_; }
    // "state 'S_Open' action 2 (Wait)", for messages.
    std::string where() const;

    // Shorthand: an event to the own machine (nothing for an empty name).
    void sendEvent(const std::string& event) const;

private:
    friend class Fsm;
    friend struct FsmDefinition;
    Fsm* machine_ = nullptr;
    const FsmActionType* type_ = nullptr;
    int state_ = -1, index_ = -1;
    bool finished_ = false;
    bool entered_ = false;
};

// Variable look-up for parameters: the machine's own, or the globals.
FsmVariable* fsmLookup(const FsmAction& a, const std::string& name, bool global);

// A constant or a binding: {"var": "itemId"} or {"global": "KLGlobalCurStage"}.
template <class T>
class FsmParam {
public:
    FsmParam() = default;
    FsmParam(T v) : value_(std::move(v)) {}

    T get(const FsmAction& a) const {
        if (var_.empty()) return value_;
        if (FsmVariable* v = fsmLookup(a, var_, global_))
            if (const T* p = std::get_if<T>(&v->value)) return *p;
        return value_;
    }
    bool bound() const { return !var_.empty(); }
    const std::string& variable() const { return var_; }
    bool global() const { return global_; }
    const T& constant() const { return value_; }

    // For the reader.
    T value_{};
    std::string var_;
    bool global_ = false;
};

// A variable an action writes: "name", {"var": "name"} or {"global": "name"}.
template <class T>
class FsmVarRef {
public:
    bool set(const FsmAction& a, T value) const {
        FsmVariable* v = fsmLookup(a, var_, global_);
        if (!v || !std::holds_alternative<T>(v->value)) return false;
        v->value = std::move(value);
        return true;
    }
    T get(const FsmAction& a) const {
        if (FsmVariable* v = fsmLookup(a, var_, global_))
            if (const T* p = std::get_if<T>(&v->value)) return *p;
        return T{};
    }
    bool set() const { return !var_.empty(); }
    const std::string& variable() const { return var_; }

    std::string var_;
    bool global_ = false;
};

// An object: a path relative to the machine's object ("Panel", "../Door",
// "/Room/Door" from the scene's root, "" for the machine's own object) or
// {"var": "someObject"}.
class FsmTarget {
public:
    Object* get(const FsmAction& a) const;
    std::string path;
    std::string var_;
    bool global_ = false;
};

// Looks an object up from `from` by the rules of FsmTarget (inactive objects
// included).
Object* fsmResolvePath(Object& from, std::string_view path);

// Where an event goes: "self" (the default), "all" (every machine), or
// {"object": target, "fsm": "machine name"} (the first machine on that object
// when no name is given).
struct FsmEventTarget {
    enum Kind { Self, All, Object } kind = Self;
    FsmTarget object;
    std::string fsm;
};
void fsmSend(const FsmAction& from, const FsmEventTarget& to, const std::string& event);

// Any value (message arguments, log values): a constant int, float, bool or
// string, or a binding to a variable of any type.
class FsmAnyParam {
public:
    bool empty() const { return !has_ && var_.empty(); }
    FsmValue get(const FsmAction& a) const;
    std::any getAny(
        const FsmAction& a) const;  // int, float, bool, std::string, Vec2, ...; empty when unset
    FsmValue value_;
    bool has_ = false;
    std::string var_;
    bool global_ = false;
};

}  // namespace eng
