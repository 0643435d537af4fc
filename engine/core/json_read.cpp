#include "engine/core/json_read.h"

#include <type_traits>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string placeOf(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens a level deeper than the limit,
// or npos. Brackets inside strings do not count.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's own tree builder, keeping the place and the reason of a
// failure instead of throwing (a number out of range is reported here too).
struct Builder : nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    Builder(Json& out, std::string_view text, std::string& why)
        : Base(out, false), text_(text), why_(why) {}
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: x" -> "x"
        if (auto bracket = what.find("] "); bracket != std::string::npos)
            what.erase(0, bracket + 2);
        if (auto colon = what.find(": ");
            what.starts_with("parse error") && colon != std::string::npos)
            what.erase(0, colon + 2);
        // The place: where reading stopped, or where a number too large starts.
        size_t at = position > 0 ? position - 1 : 0;
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
            at = position > token.size() ? position - token.size() : 0;
        why_ = placeOf(text_, at) + ": " + what;
        return Base::parse_error(position, token, e);
    }
    std::string_view text_;
    std::string& why_;
};

}  // namespace

bool parseJsonText(std::string_view text, Json& out, std::string& why) {
    out = nullptr;
    if (const size_t at = tooDeepAt(text); at != std::string_view::npos) {
        why =
            placeOf(text, at) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    Json doc;
    Builder builder(doc, text, why);
    try {
        if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
            if (why.empty()) why = "not valid JSON";
            return false;
        }
    } catch (const Json::exception& e) {
        why = e.what();
        return false;
    }
    out = std::move(doc);
    return true;
}

bool parseJson(const std::string& text, std::string_view file, Json& out) {
    std::string why;
    if (parseJsonText(text, out, why)) return true;
    log::error(file, ": not valid JSON: ", why);
    return false;
}

}  // namespace eng
