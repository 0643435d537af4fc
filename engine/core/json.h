// The JSON type of the engine: insertion-ordered, so files read back the way
// they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
}
