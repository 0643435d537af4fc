// The content tables: their records' columns with JSON types, their keys, and
// which resources hold them (per chapter or once).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/content-check/content_check.h"

namespace contentcheck {

enum class Kind { Int, Bool, Text, Ints, Texts, LangMap, TextMap };
const char* kindName(Kind k);
bool isKind(const eng::Json& j, Kind k);

struct Record {
    std::string name;  // "BagItemVo"
    std::string key;   // "ID"; the walkthrough's row id "id"
    std::vector<std::pair<std::string, Kind>> columns;
    const Kind* column(const std::string& member) const;
};
const Record& record(const std::string& name);

// One table file and the record its rows are.
struct TableRef {
    std::string resource;
    std::string record;
    int chapter = -1;  // -1: shared by every chapter
};
// Every table the game loads, channel-entry tables named by the platform rows included.
std::vector<TableRef> allTables(Content& content, Report& report);

// A row whose members all have their column's type, with where it sits.
struct Row {
    const eng::Json* json;
    std::string place;  // "row 2 (ID 103)"
    int intOr(const std::string& member, int fallback = 0) const;
    std::string textOr(const std::string& member, const std::string& fallback = {}) const;
};
std::vector<Row> goodRows(Content& content, Report& report, const std::string& resource,
                          const std::string& record);

std::string chapterTable(const char* prefix, int chapter);

}  // namespace contentcheck
