// Reading what the plug-in sends as text. The text comes from outside the
// game, so a malformed one gives nothing instead of throwing.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace Vantor {

// A whole decimal int, optionally signed and surrounded by spaces; nothing else.
inline std::optional<int> parseCallbackId(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace Vantor
