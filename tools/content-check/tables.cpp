/*
 * Describes the columns of each table record, finds the table files to check and filters their
 * rows. A record name leads to its column list, and isKind tests a JSON value against a column's
 * type. goodRows combines the two, handing out just the rows whose known members fit, each with a
 * place text for messages. allTables builds the list of files from the chapter count plus the
 * platform table, whose rows can name further files. Rows are pointers into tables cached by
 * Content, so they must not outlive it.
 */
#include "tools/content-check/tables.h"

#include <map>

namespace contentcheck {

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Int:
            return "an integer";
        case Kind::Bool:
            return "a boolean";
        case Kind::Text:
            return "a string";
        case Kind::Ints:
            return "an array of integers";
        case Kind::Texts:
            return "an array of strings";
        case Kind::LangMap:
            return "a language map {\"en\": \"...\", ...}";
        case Kind::TextMap:
            return "an object of strings";
    }
    return "?";
}

// Tests type and integer range only. Empty arrays and empty objects pass, since there is no
// element to fail.
bool isKind(const eng::Json& j, Kind k) {
    auto isInt = [](const eng::Json& v) {
        // Unsigned values are tested on their own because a very large one would wrap to a
        // negative number if read as signed 64-bit, and could then pass. The limits are those of a
        // 32-bit int: 2147483647 passes, 2147483648 does not.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= 2147483647u;
        return v.is_number_integer() && v.get<std::int64_t>() >= -2147483648LL &&
               v.get<std::int64_t>() <= 2147483647LL;
    };
    switch (k) {
        case Kind::Int:
            return isInt(j);
        case Kind::Bool:
            return j.is_boolean();
        case Kind::Text:
            return j.is_string();
        case Kind::Ints:
            if (!j.is_array()) return false;
            for (auto& v : j)
                if (!isInt(v)) return false;
            return true;
        case Kind::Texts:
            if (!j.is_array()) return false;
            for (auto& v : j)
                if (!v.is_string()) return false;
            return true;
        // Both kinds accept any object of strings. Which language codes a map holds is not judged
        // here but in checkLanguageMaps.
        case Kind::LangMap:
        case Kind::TextMap:
            if (!j.is_object()) return false;
            for (auto& [_, v] : j.items())
                if (!v.is_string()) return false;
            return true;
    }
    return false;
}

// Returns null for a member the record does not list. Matching is case-sensitive, so "id" does not
// find "ID". The pointer refers into this record's own column list.
const Kind* Record::column(const std::string& member) const {
    for (auto& [n, k] : columns)
        if (n == member) return &k;
    return nullptr;
}

// The map is built on the first call and lives until the program ends, so the returned reference
// can be kept. An unlisted name makes at() throw std::out_of_range, so callers must pass one of
// the names below exactly as spelled.
const Record& record(const std::string& name) {
    using K = Kind;
    // Each name appears twice, as the map key and as the record's own name, and the two must
    // agree: lookups use the first, while checks compare the second. The field after it is the
    // row's key column, which is spelled "id" in AnswerVo.
    static const std::map<std::string, Record> records = {
        {"BagItemVo",
         {"BagItemVo",
          "ID",
          {{"ID", K::Int},
           {"IconUrl", K::Text},
           {"IsUse", K::Bool},
           {"UseTarget", K::Texts},
           {"ShowUrl", K::Text},
           {"DialogID", K::Int},
           {"IsShowHCIcon", K::Bool},
           {"IsCanCombine", K::Bool},
           {"CombineItemID", K::Int},
           {"IsCanDecompose", K::Bool},
           {"DecomposeItemID", K::Int},
           {"IsPile", K::Bool},
           {"NumPile", K::Int},
           {"Sound", K::Text},
           {"CustomPrefab", K::Text},
           {"Triggers", K::Texts},
           {"LangTxt", K::LangMap}}}},
        {"BagItemCombineVo",
         {"BagItemCombineVo",
          "ID",
          {{"ID", K::Int}, {"ItemID", K::Int}, {"Items", K::Ints}, {"ItemNums", K::Ints}}}},
        {"LevelVo",
         {"LevelVo",
          "ID",
          {{"ID", K::Int}, {"SceneUrl", K::Text}, {"AnswerID", K::Int}, {"LangTxt", K::LangMap}}}},
        {"AnswerVo",
         {"AnswerVo",
          "id",
          {{"id", K::Int},
           {"TipImg", K::Text},
           {"NodeID", K::Int},
           {"GroupID", K::Int},
           {"SublineID", K::Int},
           {"LangTxt", K::LangMap}}}},
        {"DialogVo",
         {"DialogVo",
          "ID",
          {{"ID", K::Int},
           {"HeadIndex", K::Text},
           {"HeadUrl", K::Text},
           {"LangTxt", K::LangMap},
           {"LangName", K::LangMap}}}},
        {"MTAnswervo",
         {"MTAnswervo",
          "ID",
          {{"ID", K::Int},
           {"InitPosArray", K::Ints},
           {"InitIntArray", K::Ints},
           {"AnswerIntArray", K::Ints},
           {"SplitIntArray", K::Ints},
           {"AnswerTypeCount", K::Int},
           {"IsCheckATime", K::Bool}}}},
        {"BallHoleVo",
         {"BallHoleVo",
          "ID",
          {{"ID", K::Int},
           {"ItemType", K::Int},
           {"InitPos", K::Ints},
           {"HoleDir", K::Int},
           {"ItemPrefIndex", K::Int}}}},
        {"PopUpVo",
         {"PopUpVo", "ID", {{"ID", K::Int}, {"PopUpType", K::Int}, {"LangTxt", K::LangMap}}}},
        {"ChannerlPlatformVo",
         {"ChannerlPlatformVo",
          "Name",
          {{"Name", K::Text}, {"ClassName", K::Text}, {"ChannelCfgPath", K::Text}}}},
        {"ChannelInfoVo",
         {"ChannelInfoVo",
          "ID",
          {{"ID", K::Int}, {"Type", K::Int}, {"Info", K::Text}, {"Others", K::TextMap}}}},
    };
    return records.at(name);
}

// Chapter numbers are appended without padding: "BagItemCfg" and 0 give "Configs/BagItemCfg0".
std::string chapterTable(const char* prefix, int chapter) {
    return std::string("Configs/") + prefix + std::to_string(chapter);
}

// Lists tables without testing that the files exist; a missing one is reported when its rows are
// requested. The platform table is the exception, as it is read here to find the files its rows
// name.
std::vector<TableRef> allTables(Content& content, Report& report) {
    std::vector<TableRef> out;
    const int chapters = content.chapters(report);
    // Chapters count from 0, so a count of 3 lists the tables ending in 0, 1 and 2.
    for (int c = 0; c < chapters; ++c) {
        for (auto [prefix, rec] : {std::pair{"BagItemCfg", "BagItemVo"},
                                   {"BagItemCombineCfg", "BagItemCombineVo"},
                                   {"LevelCfg", "LevelVo"},
                                   {"AnswerCfg", "AnswerVo"},
                                   {"DialogCfg", "DialogVo"},
                                   {"MTAnswerCfg", "MTAnswervo"},
                                   {"ChannelDefualtCfg", "ChannelInfoVo"}})
            out.push_back({chapterTable(prefix, c), rec, c});
    }
    out.push_back({"Configs/BallHoleCfg", "BallHoleVo"});
    out.push_back({"Configs/PopUpCfg", "PopUpVo"});
    out.push_back({"Configs/ChannelPlatformCfg", "ChannerlPlatformVo"});
    for (auto& row :
         goodRows(content, report, "Configs/ChannelPlatformCfg", "ChannerlPlatformVo")) {
        const std::string path = row.textOr("ChannelCfgPath");
        // Compared with everything listed so far, including paths added by earlier rows, so two
        // platforms sharing one file, or one naming a chapter's table, do not get it checked
        // twice.
        bool known = false;
        for (auto& t : out) known = known || t.resource == path;
        // Empty and unsafe paths are left out of the list without a finding here.
        if (!path.empty() && !known && eng::Resources::isSafeName(path))
            out.push_back({path, "ChannelInfoVo"});
    }
    return out;
}

// The fallback covers both an absent member and one of another type. For an integer column of a
// row from goodRows, the range was already checked, so the conversion to int keeps the value.
int Row::intOr(const std::string& member, int fallback) const {
    auto it = json->find(member);
    return it != json->end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string Row::textOr(const std::string& member, const std::string& fallback) const {
    auto it = json->find(member);
    return it != json->end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Rejected rows are dropped without a finding, so checks built on this can read values without
// testing types again. A missing or non-array table gives an empty result.
std::vector<Row> goodRows(Content& content, Report& report, const std::string& resource,
                          const std::string& recordName) {
    std::vector<Row> out;
    const Record& rec = record(recordName);
    const Table& t = content.table(resource, report);
    if (!t.rows.is_array()) return out;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const eng::Json& row = t.rows[i];
        if (!row.is_object()) continue;
        bool ok = true;
        // Members the record does not list are ignored, and absent columns do not reject a row
        // either. Callers must therefore expect a column to be missing, which is why intOr and
        // textOr take fallbacks.
        for (auto& [member, value] : row.items())
            if (const Kind* k = rec.column(member); k && !isKind(value, *k)) ok = false;
        if (!ok) continue;
        // The index counts rejected rows too, so it matches the position in the file: if the first
        // of three rows is dropped, the last is still "row 2".
        std::string place = "row " + std::to_string(i);
        // A string key is shown without its JSON quotes and other types as JSON text, giving "row
        // 2 (ID 103)". A row lacking its key shows the index alone.
        if (auto it = row.find(rec.key); it != row.end())
            place += " (" + rec.key + " " +
                     (it->is_string() ? it->get<std::string>() : it->dump()) + ")";
        out.push_back({&row, place});
    }
    return out;
}

}  // namespace contentcheck
