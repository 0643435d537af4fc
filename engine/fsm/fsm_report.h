// What the machines of a running world are doing: for the headless runner's
// report and for replays that expect a machine to be in a state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World;

struct FsmStatus {
    std::string objectPath;
    std::string machine;
    std::string state;  // empty: not started
    bool stopped = false;
};

// Every machine of the active and persistent scenes, inactive ones included,
// in hierarchy order.
std::vector<FsmStatus> fsmActiveStates(World& world);
// One line per machine: "PATH [MACHINE]: STATE".
std::string fsmReport(World& world);
// Logs the report (the headless runner calls this when it ends).
void logFsmReport(World& world);

// Whether the machine of that name on `o` (the first one for an empty name)
// is in `state`.
bool fsmInState(const Object& o, std::string_view machineName, std::string_view state);

}  // namespace eng
