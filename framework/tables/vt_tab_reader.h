// Reads a table text (a JSON array of row objects) into records. Every
// failure is logged on one line that begins "[ERROR] Failed to init TabManager:"
// and names the manager, the resource, the row and the member.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/log.h"
#include "framework/tables/vt_tab_columns.h"

namespace Vantor {

namespace tabread {
constexpr const char* kErrorPrefix = "[ERROR] Failed to init TabManager:";
// A readable class name ("LevelCfgMgr") for the error lines.
std::string managerName(const std::type_info& type);
// The row loop, out of line: parses the table, calls `begin` with the number
// of rows, `column` for each member of each row (true: read or not a column;
// false with `why`: a type mismatch) and `end` after each row. False, with the
// failure logged, when the text is not an array of objects or a column fails.
struct RowReader {
    void* self;
    void (*begin)(void* self, size_t rows);
    bool (*column)(void* self, std::string_view name, const eng::Json& value, std::string& why);
    void (*end)(void* self);
};
bool readRows(std::string_view text, std::string_view resource, const std::string& manager,
              const RowReader& reader);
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
    struct State {
        std::vector<TItem>& rows;
        const VTTabColumns<TItem>& columns;
        TItem row{};
    } state{rows, columnsOf<TItem>()};
    const tabread::RowReader reader{
        &state, [](void* p, size_t n) { static_cast<State*>(p)->rows.reserve(n); },
        [](void* p, std::string_view name, const eng::Json& value, std::string& why) {
            auto* st = static_cast<State*>(p);
            const auto* column = st->columns.Find(name);
            return !column || column->read(st->row, value, why);  // not a column of this record
        },
        [](void* p) {
            auto* st = static_cast<State*>(p);
            st->rows.push_back(std::move(st->row));
            st->row = TItem{};
        }};
    rows.clear();
    if (tabread::readRows(text, resource, manager, reader)) return true;
    rows.clear();
    return false;
}

}  // namespace Vantor
