// The engine's JSON type by name only, for headers that pass it by reference
// or hold it behind a pointer: the whole library stays out of the many files
// that read them (it is the largest single cost of a build).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
}
