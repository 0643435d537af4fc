/*
 * Shortens a manager's type to a name for log lines, checks that a table's text parses to a JSON
 * array, and logs row failures. Bad text is logged here and reaches the caller as an empty
 * optional.
 */
#include "framework/tables/vt_tab_reader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/json_read.h"

namespace Vantor::tabread {

std::string managerName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "Tesk::LevelCfgMgr" -> "LevelCfgMgr"; template arguments stay.
    const size_t angle = name.find('<');
    // Searching back from the first '<' skips any "::" inside template arguments: "A::B<C::D>"
    // becomes "B<C::D>". Without a '<', angle is npos and the whole name is searched.
    const size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

std::optional<eng::Json> parseTable(std::string_view text, std::string_view resource,
                                    const std::string& manager) {
    eng::Json doc;
    std::string why;
    if (!eng::parseJsonText(text, doc, why)) {
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": not valid JSON: ", why);
        return std::nullopt;
    }
    if (!doc.is_array()) {
        eng::log::error(kErrorPrefix, manager, ", ", resource,
                        ": the table must be a JSON array, got ", jsonKind(doc));
        return std::nullopt;
    }
    return doc;
}

void reportRow(const std::string& manager, std::string_view resource, size_t row,
               std::string_view member, std::string_view why) {
    // An empty member means the row as a whole is at fault; row counts from 0 and is printed from
    // 1.
    if (member.empty())
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": row ", row + 1, ": ", why);
    else
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": row ", row + 1, ", member \"",
                        member, "\": ", why);
}

}  // namespace Vantor::tabread
