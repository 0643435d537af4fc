/*
 * Turns the JSON configuration asset into a VTEngineConfig. Load finds the asset and hands its
 * parsed JSON and file name to FromJson, which starts from a default-built config and overwrites
 * one field per accepted member. Each member is judged on its own, so one bad value doesn't stop
 * the others from being read.
 */
#include "framework/director/vt_engine_config.h"

#include "engine/core/json_asset.h"
#include "engine/core/log.h"

namespace Vantor {

namespace {
// An absent member returns silently; only a present one that fails `check` is logged. `assign`
// runs after `check` has passed, so it can convert without testing the type again.
template <class Check, class Assign>
void member(const eng::Json& j, const char* name, const std::string& file, const char* expected,
            Check check, Assign assign) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (check(*it))
        assign(*it);
    else
        eng::log::error(file, ": ", name, ": expected ", expected, "; the default is kept");
}
}  // namespace

VTEngineConfig VTEngineConfig::FromJson(const eng::Json& j, const std::string& file) {
    VTEngineConfig c;
    if (!j.is_object()) {
        eng::log::error(file, ": expected an object; the defaults are used");
        return c;
    }
    auto isNumber = [](const eng::Json& v) { return v.is_number(); };
    auto isString = [](const eng::Json& v) { return v.is_string(); };
    member(
        j, "m_ReferenceResolution", file, "[width, height] with both above 0",
        [](const eng::Json& v) {
            // The order matters: array and size come before indexing, and the number tests before
            // get<double>(). [640, 0] is refused as a whole, leaving 640 x 1136.
            return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                   v[0].get<double>() > 0 && v[1].get<double>() > 0;
        },
        [&](const eng::Json& v) {
            c.m_ReferenceResolution = {v[0].get<float>(), v[1].get<float>()};
        });
    member(
        j, "m_ScreenAdaptationEnum", file, "0 (FixHeight) or 1 (FixWidth)",
        [](const eng::Json& v) { return v.is_number_integer() && (v == 0 || v == 1); },
        [&](const eng::Json& v) {
            c.m_ScreenAdaptationEnum = static_cast<Vantor::ScreenAdaptationEnum>(v.get<int>());
        });
    member(
        j, "m_UseEventSystem", file, "true or false",
        [](const eng::Json& v) { return v.is_boolean(); },
        [&](const eng::Json& v) { c.m_UseEventSystem = v.get<bool>(); });
    member(j, "m_CameraFar", file, "a number", isNumber,
           [&](const eng::Json& v) { c.m_CameraFar = v.get<float>(); });
    member(j, "m_AssemblyName", file, "a string", isString,
           [&](const eng::Json& v) { c.m_AssemblyName = v.get<std::string>(); });
    member(j, "m_LaunchClassName", file, "a string", isString,
           [&](const eng::Json& v) { c.m_LaunchClassName = v.get<std::string>(); });
    member(j, "CameraPosZ", file, "a number", isNumber,
           [&](const eng::Json& v) { c.CameraPosZ = v.get<float>(); });
    return c;
}

std::shared_ptr<VTEngineConfig> VTEngineConfig::Load(eng::Resources& resources) {
    if (!resources.exists(VTEngineConfigFileName, eng::JsonAsset::extensions())) return nullptr;
    auto asset = resources.load<eng::JsonAsset>(VTEngineConfigFileName);
    if (!asset) return nullptr;
    // Null means no asset was obtained; a root that isn't an object still yields a config, holding
    // the defaults.
    return std::make_shared<VTEngineConfig>(FromJson(asset->json, asset->file));
}

}  // namespace Vantor
