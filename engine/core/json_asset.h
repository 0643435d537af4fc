// A parsed JSON document as a resource (settings assets), apart from
// resources.h so that the JSON library is read only where documents are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/resources.h"

namespace eng {

struct JsonAsset {
    std::string name;
    std::string file;  // for messages
    Json json;
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<JsonAsset> loadResource(const ResourceFile& file);
};

}  // namespace eng
