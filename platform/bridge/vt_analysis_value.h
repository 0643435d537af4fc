// How an analytics parameter crosses to the plug-in: texts as texts, numbers
// as doubles, a bool as 1 or 0. Anything else (an object, a callback, an
// empty box) has no form the plug-in can read; it is logged and left out.
#pragma once

#include <string>

#include "framework/events/vt_box.h"

namespace Vantor {

struct VTAnalysisValue {
    bool isText = false;
    double number = 0;
    std::string text;
};

// False for a value that cannot cross; `event` and `key` name it in the log.
bool analysisValue(const VTBox& value, const std::string& event, const std::string& key,
                   VTAnalysisValue& out);

}  // namespace Vantor
