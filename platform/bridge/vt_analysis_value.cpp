#include "platform/bridge/vt_analysis_value.h"

#include "engine/core/log.h"

namespace Vantor {

std::optional<VTAnalysisValue> analysisValue(const VTBox& value, const std::string& event,
                                             const std::string& key) {
    if (auto* s = value.TryGet<std::string>()) return VTAnalysisValue(*s);
    if (auto* b = value.TryGet<bool>()) return VTAnalysisValue(*b ? 1.0 : 0.0);
    if (auto* i = value.TryGet<int>()) return VTAnalysisValue(static_cast<double>(*i));
    if (auto* f = value.TryGet<float>()) return VTAnalysisValue(static_cast<double>(*f));
    if (auto* d = value.TryGet<double>()) return VTAnalysisValue(*d);
    eng::log::warn("analytics event '", event, "': parameter '", key, "' is ", value.TypeName(),
                   ", not a number or a text; left out");
    return std::nullopt;
}

}  // namespace Vantor
