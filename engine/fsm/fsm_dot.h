// Machines as Graphviz DOT, for authors to look at: states, transitions
// (labelled with their events), global transitions and the start state.
#pragma once

#include <string>
#include <vector>

#include "engine/fsm/fsm_definition.h"

namespace eng {

struct FsmGraphEntry {
    std::string title;  // "Door [Door]"
    const FsmDefinition* def = nullptr;
};

std::string fsmToDot(const std::vector<FsmGraphEntry>& machines);

}  // namespace eng
