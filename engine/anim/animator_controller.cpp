/*
 * Builds a controller from a JSON file: the outer loop reads layers, the inner one their states,
 * and each clip is loaded through the resource set the file came from. The result is null only
 * when the text does not parse or holds no "layers" array. Below that level a bad entry is
 * reported and skipped, so a controller that loads may hold fewer layers or states than its file.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_io.h"

namespace eng {

const AnimatorState* AnimatorLayer::find(std::string_view state) const {
    // With duplicate names the first state wins. The pointer aims into the vector, so adding or
    // removing states can leave it dangling.
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::loadResource(const ResourceFile& file) {
    const std::string display =
        file.path.lexically_relative(file.resources.root()).generic_string();
    Json j;
    if (!parseJson(file.readText(), display, j)) return nullptr;
    ReadContext ctx(display, &file.resources);
    auto c = std::make_shared<AnimatorController>();
    c->name = file.name;
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        ctx.error("an animator controller is {\"layers\": [{\"name\", \"default\", \"states\"}]}");
        return nullptr;
    }
    const Json& layers = j["layers"];
    for (size_t li = 0; li < layers.size(); ++li) {
        ReadContext::Scope s(ctx, "layers[" + std::to_string(li) + "]");
        const Json& l = layers[li];
        if (!l.is_object() || !l.contains("states") || !l["states"].is_array()) {
            ctx.error("a layer needs \"states\"");
            continue;
        }
        AnimatorLayer layer;
        // The index counts entries in the file, not layers kept: if layers[0] is skipped, an
        // unnamed layers[1] is still "Layer 1".
        layer.name = l.value("name", "Layer " + std::to_string(li));
        layer.defaultState = l.value("default", "");
        const Json& states = l["states"];
        for (size_t si = 0; si < states.size(); ++si) {
            ReadContext::Scope ss(ctx, ".states[" + std::to_string(si) + "]");
            const Json& st = states[si];
            if (!st.is_object() || !st.contains("name") || !st["name"].is_string()) {
                ctx.error("a state needs a \"name\"");
                continue;
            }
            AnimatorState state;
            state.name = st["name"].get<std::string>();
            if (st.contains("speed")) readValue(st["speed"], state.speed, ctx);
            if (st.contains("clip") && st["clip"].is_string()) {
                // A failed load keeps the state with a null clip, so its name can still be found.
                state.clip = file.resources.load<AnimationClip>(st["clip"].get<std::string>());
                if (!state.clip)
                    ctx.error("state '" + state.name + "': its clip could not be loaded");
            }
            layer.states.push_back(std::move(state));
        }
        // Checked after the loop because the default may name any state in the list. A mismatch is
        // only reported; the layer keeps the name.
        if (!layer.defaultState.empty() && !layer.find(layer.defaultState))
            ctx.error("default state '" + layer.defaultState + "' is not a state of the layer");
        c->layers.push_back(std::move(layer));
    }
    return c;  // bad entries were reported and left out
}

}  // namespace eng
