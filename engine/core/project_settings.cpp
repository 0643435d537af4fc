/*
 * Reads the project's JSON settings over built-in defaults and answers name lookups on the result.
 * load starts from a default-constructed value and overwrites a member when its key turns up, so a
 * member that is missing or has the wrong JSON type keeps its default while the rest still load.
 * Faults are reported through a ReadContext that tracks the current key. The lookups are linear
 * searches over the loaded lists, so an index is simply a position in file order.
 */
#include "engine/core/project_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_io.h"

namespace eng {

int ProjectSettings::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    // Also the index of the first layer, so the result alone does not tell an unknown name from
    // that layer.
    return 0;
}

int ProjectSettings::layerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file) {
    ProjectSettings s;
    const std::string display = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error(display, ": cannot be read; using default project settings");
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json j;
    if (!parseJson(text.str(), display, j)) return s;
    if (!j.is_object()) {
        log::error(display, ": expected an object");
        return s;
    }
    // No setting here is a resource reference, so the context can do without a Resources.
    ReadContext ctx(display, nullptr);
    for (auto& [key, value] : j.items()) {
        ReadContext::Scope at(ctx, key);
        if (key == "applicationIdentifier")
            readValue(value, s.applicationIdentifier, ctx);
        else if (key == "productName")
            readValue(value, s.productName, ctx);
        else if (key == "referenceResolution")
            readValue(value, s.referenceResolution, ctx);
        else if (key == "sortingLayers")
            readValue(value, s.sortingLayers, ctx);
        else if (key == "tags")
            readValue(value, s.tags, ctx);
        else if (key == "layers")
            readValue(value, s.layers, ctx);
        else if (key == "scenes") {
            if (!value.is_array()) {
                detail::expected(ctx, "an array", value);
                continue;
            }
            s.scenes.clear();
            for (size_t i = 0; i < value.size(); ++i) {
                // i counts entries in the file, not in s.scenes. Rejected entries are skipped, so
                // ["A", 5, "B"] reports scenes[1] and leaves B at build index 1.
                ReadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
                SceneEntry e;
                if (value[i].is_string()) {
                    e.name = value[i].get<std::string>();
                } else if (value[i].is_object()) {
                    if (auto n = value[i].find("name"); n != value[i].end())
                        readValue(*n, e.name, ctx);
                    if (auto p = value[i].find("path"); p != value[i].end())
                        readValue(*p, e.path, ctx);
                } else {
                    detail::expected(ctx, "a scene name or {\"name\", \"path\"}", value[i]);
                    continue;
                }
                // Catches a missing name, an empty one and one of the wrong type, since e starts
                // out blank for each entry.
                if (e.name.empty()) {
                    ctx.error("a scene needs a name");
                    continue;
                }
                if (e.path.empty()) e.path = "Scenes/" + e.name;
                s.scenes.push_back(std::move(e));
            }
        } else {
            ctx.warn("unknown field");
        }
    }
    // A list in the file replaces the default one, so "Default" may be gone by now. ["Back",
    // "Front"] becomes ["Default", "Back", "Front"], which puts "Back" at index 1.
    if (std::find(s.sortingLayers.begin(), s.sortingLayers.end(), "Default") ==
        s.sortingLayers.end())
        s.sortingLayers.insert(s.sortingLayers.begin(), "Default");
    return s;
}

}  // namespace eng
