// Reads a table text (a JSON array of row objects) into records. Every
// failure is logged on one line that begins "[ERROR] Failed to init TabManager:"
// and names the manager, the resource, the row and the member.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "framework/tables/vt_tab_columns.h"

namespace Vantor {

namespace tabread {
constexpr const char* kErrorPrefix = "[ERROR] Failed to init TabManager:";
// A readable class name ("LevelCfgMgr") for the error lines.
std::string managerName(const std::type_info& type);
// The parsed top-level array, or nothing with the failure logged.
std::optional<eng::Json> parseTable(std::string_view text, std::string_view resource,
                                    const std::string& manager);
void reportRow(const std::string& manager, std::string_view resource, size_t row,
               std::string_view member, std::string_view why);
template <class K>
std::string keyText(const K& key) {
    std::ostringstream s;
    s << key;
    return s.str();
}
}  // namespace tabread

// Rows in file order; false (rows left empty) on any failure of the JSON reader.
template <class TItem>
bool VTReadTableRows(std::string_view text, std::string_view resource, const std::string& manager,
                     std::vector<TItem>& rows) {
    rows.clear();
    std::optional<eng::Json> doc = tabread::parseTable(text, resource, manager);
    if (!doc) return false;
    const VTTabColumns<TItem>& columns = columnsOf<TItem>();
    rows.reserve(doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        const eng::Json& j = (*doc)[i];
        if (!j.is_object()) {
            tabread::reportRow(manager, resource, i, "",
                               std::string("a row must be an object, got ") + tabread::jsonKind(j));
            rows.clear();
            return false;
        }
        TItem row{};
        for (auto& [name, value] : j.items()) {
            const auto* column = columns.Find(name);
            if (!column) continue;  // not a column of this record
            std::string why;
            if (!column->read(row, value, why)) {
                tabread::reportRow(manager, resource, i, name, "expected " + why);
                rows.clear();
                return false;
            }
        }
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace Vantor
