/*
 * Converts the machine-state records to a JSON array, one element per record, and back. The reader
 * checks the nesting from the array down to the two texts of an item and gives up at the first
 * mismatch, leaving the reason in `why` and returning no partial list. The text overload only
 * parses, then hands over to the one that takes JSON.
 */
#include "game/flow/pm_save_data.h"
#include "engine/core/json.h"

namespace Tesk {

// A negative generation is left out. An empty record list gives [] whatever the generation, so
// reading it back yields -1.
eng::Json ToJson(const std::vector<PMSaveData>& records, std::int64_t generation) {
    eng::Json arr = eng::Json::array();
    for (auto& r : records) {
        eng::Json dic = eng::Json::object();
        for (auto& [key, list] : r.mPmDataDic) {
            // Starting as an array makes an empty list come out as []; the reader would refuse a
            // null here.
            eng::Json items = eng::Json::array();
            for (auto& item : list)
                items.push_back({{"objName", item.objName}, {"stateName", item.stateName}});
            dic[key] = items;
        }
        eng::Json e = {{"mPmDataDic", dic}};
        if (generation >= 0) e["generation"] = generation;
        arr.push_back(std::move(e));
    }
    return arr;
}

std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const eng::Json& j, std::string& why,
                                                          std::int64_t* generation) {
    // Set up front, so that each failing return below leaves -1 behind.
    if (generation) *generation = -1;
    if (!j.is_array()) {
        why = "not a JSON array";
        return std::nullopt;
    }
    std::vector<PMSaveData> out;
    std::optional<std::int64_t> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        PMSaveData record;
        const eng::Json& r = j[i];
        if (r.is_null()) {
            // A null element becomes an empty record rather than being dropped, so later records
            // keep their index.
            out.push_back(record);
            continue;
        }
        if (!r.is_object()) {
            why = at + " is not an object";
            return std::nullopt;
        }
        // Two elements with 5 give 5; a 5 followed by a 6 fails at "[1]". Elements without the
        // member are not compared.
        if (auto g = r.find("generation"); g != r.end()) {
            // Every element of one write carries the same one.
            if (!g->is_number_integer() || g->get<std::int64_t>() < 0 ||
                (seen && *seen != g->get<std::int64_t>())) {
                why = at + ".generation is not the file's save point";
                return std::nullopt;
            }
            seen = g->get<std::int64_t>();
        }
        auto dic = r.find("mPmDataDic");
        if (dic != r.end() && !dic->is_null()) {
            if (!dic->is_object()) {
                why = at + ".mPmDataDic is not an object";
                return std::nullopt;
            }
            for (auto& [key, list] : dic->items()) {
                if (!list.is_array()) {
                    why = at + ".mPmDataDic." + key + " is not an array";
                    return std::nullopt;
                }
                PMSaveDataList items;
                for (auto& item : list) {
                    // An item that is no object gets end iterators; the test below checks for that
                    // before it dereferences either one.
                    auto name = item.is_object() ? item.find("objName") : item.end();
                    auto state = item.is_object() ? item.find("stateName") : item.end();
                    if (!item.is_object() || name == item.end() || !name->is_string() ||
                        state == item.end() || !state->is_string()) {
                        why = at + ".mPmDataDic." + key +
                              " holds an item without objName and stateName texts";
                        return std::nullopt;
                    }
                    items.push_back({name->get<std::string>(), state->get<std::string>()});
                }
                // New keys are appended, so the record takes over the key order of the JSON.
                record.mPmDataDic.Set(key, std::move(items));
            }
        }
        out.push_back(std::move(record));
    }
    // Handed out only after the whole array has passed.
    if (generation && seen) *generation = *seen;
    return out;
}

std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const std::string& text, std::string& why,
                                                          std::int64_t* generation) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value
    // instead.
    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not JSON";
        // Needed here because the other overload, which resets it, is not reached.
        if (generation) *generation = -1;
        return std::nullopt;
    }
    return PMSaveDataFromJson(j, why, generation);
}

}  // namespace Tesk
