// How an analytics parameter crosses to the plug-in: texts as texts, numbers
// as doubles, a bool as 1 or 0. Anything else (an object, a callback, an
// empty box) has no form the plug-in can read; it is logged and left out.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "framework/events/vt_box.h"

namespace Vantor {

using VTAnalysisValue = std::variant<double, std::string>;

// Nothing for a value that cannot cross; `event` and `key` name it in the log.
std::optional<VTAnalysisValue> analysisValue(const VTBox& value, const std::string& event,
                                             const std::string& key);

}  // namespace Vantor
