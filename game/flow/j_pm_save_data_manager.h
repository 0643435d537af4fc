// The state each recorded state machine was left in, per chapter and scene,
// kept in the encrypted file "PmData.Tesk".
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "framework/events/vt_box.h"
#include "game/flow/j_manager_base.h"
#include "game/flow/ordered_dic.h"

namespace eng {
class Object;
}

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

eng::Json ToJson(const std::vector<PMSaveData>& records);
// Nothing when the text is not such an array (the reason in `why`).
std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const std::string& text,
                                                          std::string& why);

// "Grandparent/Parent/Name" at most, and 1 + the number of ancestors.
std::string PmObjectPath(const eng::Object& o);
int PmObjectDepth(const eng::Object& o);

class JPMSaveDataManager : public JManagerBase {
public:
    static constexpr const char* mFileName = "PmData.Tesk";
    static constexpr const char* kFeatureKey = "FeatureTag";

    explicit JPMSaveDataManager(JGloamGame* game);

    void ReadPmDataFromFile();
    bool WritePmDataToFile();
    void SelectProjFunc(const Vantor::VTEventArgs& args);
    void ResetProgress(int chapter);
    bool UpdatePmDataList();
    std::string GetSaveState(const std::string& path);
    std::string GetFeatureState(const std::string& path);
    void UpdateObjState(const std::string& path, const std::string& state);
    void UpdateFeatureObjState(const std::string& path, const std::string& state);

    PMSaveData& mCurPMSaveData() { return mPMSaveDataArray[static_cast<size_t>(mCurIndex)]; }
    // The list of the scene last looked at (empty when it is not in the map).
    const PMSaveDataList& mPmDataList();

    std::vector<PMSaveData> mPMSaveDataArray;
    int mCurIndex = 0;
    std::string sceneIndex;

private:
    static std::string ActiveSceneIndex();
    void ResetRecords();
    // Found again on every use: entries move when the map grows.
    static inline const PMSaveDataList kEmpty{};
};

}  // namespace Tesk
