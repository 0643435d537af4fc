// Reading scenes and object trees from JSON.
//
// An object: {"name", "tag", "layer" (index or name), "active",
//             "transform": {"position", "rotation", "scale"},
//             "components": [{"type": "Name", "enabled": true, field: value, ...}],
//             "children": [...], "prefab": "Prefabs/X" (start from a copy of a prefab)}
// A scene: {"settings": {...}, "objects": [object, ...]}
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/reflect.h"

namespace eng {

class Resources;

struct SceneFile {
    SceneFile();
    ~SceneFile();
    std::vector<std::unique_ptr<Object>> roots;
    std::unique_ptr<Json> settings;  // the file's "settings" object ({} when none)
};

// Objects deeper than this under a root are left out (reported): the engine
// walks trees recursively.
inline constexpr int kMaxObjectDepth = 50;

// The object tree of one JSON object; problems are reported through ctx and
// the rest is read. Null only when `j` is not an object.
std::unique_ptr<Object> readObjectTree(const Json& j, ReadContext& ctx);

// False when the file is missing or is not a valid scene document.
bool readSceneFile(Resources& resources, std::string_view resourcePath, SceneFile& out,
                   const ProjectSettings* settings = nullptr);

}  // namespace eng
