// Reading JSON text that came from a file. Every way the reader can fail (bad
// syntax, a number no double holds, nesting too deep to handle) comes back as
// a message that says where, never as an exception.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace eng {

// Copying, comparing and printing a JSON value recurse once per level, so
// deeper documents are refused before they are built.
inline constexpr int kMaxJsonDepth = 128;

// Parses `text` into `out`. On failure `out` is null and `why` reads
// "line L, column C: what went wrong".
bool parseJsonText(std::string_view text, Json& out, std::string& why);

// As parseJsonText, logging "<file>: not valid JSON: <why>" on failure.
bool parseJson(const std::string& text, std::string_view file, Json& out);

}  // namespace eng
