// JSON of the save files in linear time. The engine's ordered JSON looks for
// a duplicate on every member it adds, which makes a bag of n entries cost n²
// to read and to write; save objects have unique keys (they come from maps),
// so these append without looking.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

namespace Tesk {

// Nothing when the text is not JSON. A repeated key is kept twice (look-ups
// find the first); the save readers refuse such a file.
std::optional<eng::Json> ParseSaveJson(std::string_view text);

// Adds a member to an object without looking for an equal key: the caller's
// keys are unique.
void AppendMember(eng::Json& object, std::string key, eng::Json value);

}  // namespace Tesk
