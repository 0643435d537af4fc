// The machine-state records of "PmData.Tesk" and their JSON form: one array
// element per chapter. The progress save carries a copy of them (see
// README.md, "One save point").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "game/flow/ordered_dic.h"

namespace Tesk {

struct PMSaveDataItem {
    std::string objName;
    std::string stateName;
    bool operator==(const PMSaveDataItem&) const = default;
};

using PMSaveDataList = std::vector<PMSaveDataItem>;

struct PMSaveData {
    OrderedDic<PMSaveDataList> mPmDataDic;
    bool operator==(const PMSaveData&) const = default;
};

// With a generation (>= 0), every element carries it as "generation".
eng::Json ToJson(const std::vector<PMSaveData>& records, std::int64_t generation = -1);
// Nothing when the JSON is not such an array (the reason in `why`). The
// generation of the elements goes to `generation` (-1 when they carry none).
std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const eng::Json& j, std::string& why,
                                                          std::int64_t* generation = nullptr);
std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const std::string& text, std::string& why,
                                                          std::int64_t* generation = nullptr);

}  // namespace Tesk
