// A template object tree read from a JSON file; instantiate copies it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace eng {

struct Prefab {
    std::string name;
    std::unique_ptr<Object> root;  // detached: never wakes
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<Prefab> loadResource(const ResourceFile& file);
};

}  // namespace eng
