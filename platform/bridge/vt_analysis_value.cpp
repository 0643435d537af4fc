/*
 * Converts a boxed analytics parameter into a text or a double by trying the supported types in
 * turn.
 */
#include "platform/bridge/vt_analysis_value.h"

#include "engine/core/log.h"

namespace Vantor {

bool analysisValue(const VTBox& value, const std::string& event, const std::string& key,
                   VTAnalysisValue& out) {
    // Cleared first, so a reused out keeps nothing from the previous parameter, even when the
    // result is false.
    out = VTAnalysisValue{};
    if (auto* s = value.TryGet<std::string>()) {
        out.isText = true;
        out.text = *s;
        return true;
    }
    // Widening keeps a float's own rounding: 0.1f crosses as about 0.1000000015.
    if (auto* b = value.TryGet<bool>())
        out.number = *b ? 1.0 : 0.0;
    else if (auto* i = value.TryGet<int>())
        out.number = *i;
    else if (auto* f = value.TryGet<float>())
        out.number = *f;
    else if (auto* d = value.TryGet<double>())
        out.number = *d;
    else {
        eng::log::warn("analytics event '", event, "': parameter '", key, "' is ", value.TypeName(),
                       ", not a number or a text; left out");
        return false;
    }
    return true;
}

}  // namespace Vantor
