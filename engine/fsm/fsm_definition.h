// A machine as loaded from JSON: variables, states with their actions (as
// prototypes, parameters already read) and transitions, the start state. It is
// shared and never changed; each machine component copies the actions.
//
// {"start": "S_Closed",
//  "variables": {"itemId": {"int": 0}, "speed": 1.5},
//  "globals": {"KLGlobalCurStage": {"int": 1}},
//  "states": {"S_Closed": {"actions": [{"type": "Wait", "seconds": 1}],
//                          "transitions": {"FINISHED": "S_Open"}}, ...},
//  "globalTransitions": {"S_Win": "S_Win"}}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/reflect.h"
#include "engine/fsm/fsm_action.h"
#include "engine/fsm/fsm_variables.h"

namespace eng {

struct FsmTransition {
    std::string event;
    int target = -1;
};

struct FsmStateDef {
    std::string name;
    std::vector<std::unique_ptr<FsmAction>> actions;
    std::vector<FsmTransition> transitions;
};

struct FsmDefinition {
    std::string source;  // where it was read, for messages
    std::string startName;
    int start = -1;  // -1: no valid start state
    FsmVariables variables;
    std::vector<FsmStateDef> states;
    std::vector<FsmTransition> globalTransitions;
    int errorCount = 0;

    int stateIndex(std::string_view name) const;
    // Where a prototype action sits (set by the reader).
    static void place(FsmAction& a, const FsmActionType* type, int state, int index);

    // Reads a machine; every problem is reported through ctx (file, object
    // path, state and action) and the rest is read. Null only when `j` is not
    // an object.
    static std::shared_ptr<FsmDefinition> read(const Json& j, ReadContext& ctx);
    // The same from text or JSON, for code and tests; messages name `source`.
    static std::shared_ptr<FsmDefinition> fromJson(const Json& j, std::string source = "machine");

    // A machine in a file of its own ("FsmDemo/DoorMachine").
    std::string name;  // resource path
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<FsmDefinition> loadResource(const ResourceFile& file);
};

// The machine of a component: inline {...} or a resource path "Folder/Machine".
struct FsmMachineRef {
    std::shared_ptr<const FsmDefinition> def;
    std::string path;  // when read from a file of its own
    // When written in the component, kept for writing back (shared by copies:
    // it never changes once read).
    std::shared_ptr<const Json> inlineJson;
    const Json& inlineDoc() const;  // null when there is none
};

template <>
struct Codec<FsmMachineRef> {
    static void read(const Json& j, FsmMachineRef& v, ReadContext& ctx);
    static void copy(FsmMachineRef& dst, const FsmMachineRef& src, const CloneMap&) { dst = src; }
    static Json write(const FsmMachineRef& v);
};

}  // namespace eng
