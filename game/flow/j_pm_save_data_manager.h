// The state each recorded state machine was left in, per chapter and scene,
// kept in the encrypted file "PmData.Tesk".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/events/vt_box.h"
#include "game/flow/j_manager_base.h"
#include "game/flow/pm_save_data.h"

namespace eng {
class Object;
}

namespace Tesk {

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
    // The save point the file read at start was written for (-1: none).
    std::int64_t mFileGeneration = -1;
    std::string sceneIndex;

private:
    static std::string ActiveSceneIndex();
    void ResetRecords();
    // Recording a state is a change of progress: it goes out with the next commit.
    void Changed();
    // Found again on every use: entries move when the map grows.
    static inline const PMSaveDataList kEmpty{};
    bool mReadOnce = false;
};

}  // namespace Tesk
