// Reading a replay script: the file's text into steps, each with its kind,
// label and arguments, or the error that makes it fail when it is reached.
// Nothing here touches a world, so hostile scripts can be read in isolation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/replay/conditions.h"

namespace eng {

struct ReplayStep {
    std::string kind;  // "tap", "expect", ... ("file" when the file itself is wrong)
    std::shared_ptr<const Json> args;  // the step's object as written (null when none)
    std::string label;                 // "step 3 (tap)"
    std::string error;                 // found while reading
    Condition condition;
};

using ConditionLookup = std::function<const ConditionFactory*(std::string_view name)>;

// The steps of a script's text; a file that is no script gives one failing step.
std::vector<ReplayStep> readReplayText(std::string_view text, const ConditionLookup& find);
std::vector<ReplayStep> readReplayScript(const Json& script, const ConditionLookup& find);

}  // namespace eng
