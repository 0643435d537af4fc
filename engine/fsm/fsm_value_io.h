// Reading typed constants of the machine format.
#pragma once

#include <string>

#include "engine/core/json_fwd.h"
#include "engine/fsm/fsm_variables.h"

namespace eng {

const char* fsmJsonKind(const Json& j);
// A constant of the given type; an object constant is kept as a path in
// out.objectPath. False with a message in `error` on a mismatch.
bool fsmReadValue(const Json& j, FsmVarType type, FsmVariable& out, std::string& error);

}  // namespace eng
