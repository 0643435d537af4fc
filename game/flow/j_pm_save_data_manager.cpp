/*
 * Keeps, for each chapter, a map from a scene's build index (as text) to the path and state pairs
 * recorded there, plus a list under kFeatureKey that belongs to no scene. The constructor makes
 * empty records, fills them from storage, then picks the chapter and the scene key. Lookups and
 * updates go through mCurPMSaveData, so they depend on mCurIndex. An update alters memory first
 * and asks the save point for a write only when a state really changed.
 */
#include "game/flow/j_pm_save_data_manager.h"

#include <utility>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/damaged_save.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_save_point.h"
#include "game/flow/kl_config.h"

namespace Tesk {

namespace {
// False when the list already held that state for the path.
bool setItem(PMSaveDataList& list, const std::string& path, const std::string& state) {
    for (auto& item : list)
        if (item.objName == path) {
            if (item.stateName == state) return false;
            item.stateName = state;
            return true;
        }
    list.push_back({path, state});
    return true;
}
std::string stateOf(const PMSaveDataList& list, const std::string& path) {
    for (auto& item : list)
        if (item.objName == path) return item.stateName;
    // No record and a recorded empty state give the same empty result.
    return {};
}
}  // namespace

// Keeps the last three names: object D under A/B/C gives "B/C/D". Objects whose last three names
// match share one record within a list.
std::string PmObjectPath(const eng::Object& o) {
    const eng::Object* parent = o.parent();
    if (!parent) return o.name();
    const eng::Object* grand = parent->parent();
    if (!grand) return parent->name() + "/" + o.name();
    return grand->name() + "/" + parent->name() + "/" + o.name();
}

int PmObjectDepth(const eng::Object& o) {
    int depth = 1;
    for (const eng::Object* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

JPMSaveDataManager::JPMSaveDataManager(JGloamGame* game) : JManagerBase(game) {
    ResetRecords();
    ReadPmDataFromFile();
    mCurIndex = KLConfig::Get().mDefaultProjIndex;
    // Needs the records and mCurIndex in place, because mCurPMSaveData indexes the array without a
    // check.
    UpdatePmDataList();
}

void JPMSaveDataManager::ResetRecords() {
    mPMSaveDataArray.assign(static_cast<size_t>(KLConfig::Get().mProjCount), PMSaveData{});
}

void JPMSaveDataManager::ReadPmDataFromFile() {
    auto& storage = Vantor::VTSaveData::SP();
    // What the progress save found matters only for the files of the last
    // session; later reads find this session's own commits.
    const JGameSaveDataManager* progress = mJGloamGame && !std::exchange(mReadOnce, true)
                                               ? mJGloamGame->mJGameSaveDataManager()
                                               : nullptr;
    const bool exists = storage.isExists(mFileName);
    mFileGeneration = -1;
    // ActiveSceneIndex never gives an empty string, so clearing the key makes the next
    // GetSaveState look the scene up again.
    if (exists) sceneIndex.clear();
    // Machine states without the progress they were saved with would put
    // back rooms whose items the bag no longer knows: they are kept aside
    // and the rooms start afresh with the new progress.
    if (progress && progress->mStartedFresh) {
        if (exists) {
            const auto kept = eng::files::setAside(storage.PathOf(mFileName));
            eng::log::error("Save ", mFileName,
                            " has no progress save to go with; the rooms start afresh",
                            kept.empty() ? std::string() : "; kept as " + kept.string());
        }
        ResetRecords();
        return;
    }
    std::optional<std::vector<PMSaveData>> records;
    if (exists) {
        const std::string text = storage.ReadData(mFileName);
        std::string why = "it cannot be decrypted";
        // Empty text keeps the reason set above; otherwise the parser is given the reason to fill
        // in, and the generation compared below.
        if (!text.empty()) records = PMSaveDataFromJson(text, why, &mFileGeneration);
        if (!records) SetAsideDamagedSave(mFileName, why);
    }
    const SaveStamp* stamp = progress ? &progress->mLoadedStamp : nullptr;
    // JSavePoint::Commit queues the machine file before the progress file, so a kill between them
    // can leave generation 8 here and 7 in the progress. As 8 differs from 7, the copy stored with
    // 7 replaces what was read. That copy also stands in when the machine file is missing or
    // damaged.
    if (stamp && stamp->machines && (!records || mFileGeneration != stamp->generation)) {
        // Killed between the two files of a save point: the progress save
        // carries the machine states that go with it.
        if (records)
            eng::log::warn("Save ", mFileName, " is of save point ", mFileGeneration,
                           ", the progress of ", stamp->generation,
                           "; the machine states saved with the progress are used");
        records = stamp->machines;
    }
    if (!records) {
        ResetRecords();
        return;
    }
    // The resize only grows the array: one record with mProjCount 3 becomes three, while four
    // records stay four.
    mPMSaveDataArray = std::move(*records);
    // Every chapter has a record, whatever the file held.
    mPMSaveDataArray.resize(
        std::max(mPMSaveDataArray.size(), static_cast<size_t>(KLConfig::Get().mProjCount)));
}

bool JPMSaveDataManager::WritePmDataToFile() {
    // With a save point, true may only mean that the request was accepted, as a frame's commit
    // comes later.
    if (JSavePoint* point = mJGloamGame ? mJGloamGame->SavePoint() : nullptr)
        return point->Request();
    return Vantor::VTSaveData::SP().WriteData(mFileName, ToJson(mPMSaveDataArray).dump());
}

void JPMSaveDataManager::Changed() {
    if (JSavePoint* point = mJGloamGame ? mJGloamGame->SavePoint() : nullptr) point->Request();
}

void JPMSaveDataManager::SelectProjFunc(const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0, -1);
    if (index < 0 || index >= KLConfig::Get().mProjCount) return;
    mCurIndex = index;
}

// The feature list sits in the same map and is cleared too. No save is requested here.
void JPMSaveDataManager::ResetProgress(int chapter) {
    if (chapter < 0 || static_cast<size_t>(chapter) >= mPMSaveDataArray.size()) return;
    mPMSaveDataArray[static_cast<size_t>(chapter)].mPmDataDic.Clear();
}

// States recorded with no world or active scene go under the key "-1".
std::string JPMSaveDataManager::ActiveSceneIndex() {
    eng::World* w = eng::World::current();
    eng::Scene* s = w ? w->activeScene() : nullptr;
    return s ? std::to_string(s->buildIndex()) : std::string("-1");
}

// Moves the key to the active scene even when that scene has no list yet; the result says whether
// one exists.
bool JPMSaveDataManager::UpdatePmDataList() {
    sceneIndex = ActiveSceneIndex();
    return mCurPMSaveData().mPmDataDic.Has(sceneIndex);
}

const PMSaveDataList& JPMSaveDataManager::mPmDataList() {
    const PMSaveDataList* list = mCurPMSaveData().mPmDataDic.Find(sceneIndex);
    return list ? *list : kEmpty;
}

std::string JPMSaveDataManager::GetSaveState(const std::string& path) {
    if (sceneIndex != ActiveSceneIndex()) UpdatePmDataList();
    return stateOf(mPmDataList(), path);
}

std::string JPMSaveDataManager::GetFeatureState(const std::string& path) {
    PMSaveDataList* list = mCurPMSaveData().mPmDataDic.Find(kFeatureKey);
    if (!list) {
        // Adds an empty list without calling Changed, so a mere lookup causes no save.
        mCurPMSaveData().mPmDataDic.Set(kFeatureKey, {});
        return {};
    }
    return stateOf(*list, path);
}

void JPMSaveDataManager::UpdateObjState(const std::string& path, const std::string& state) {
    if (UpdatePmDataList()) {
        // UpdatePmDataList has just found this key, so Find has a list to give. A repeated state
        // returns before Changed.
        if (!setItem(*mCurPMSaveData().mPmDataDic.Find(sceneIndex), path, state)) return;
    } else {
        mCurPMSaveData().mPmDataDic.Set(sceneIndex, {{path, state}});
    }
    Changed();
}

void JPMSaveDataManager::UpdateFeatureObjState(const std::string& path, const std::string& state) {
    if (setItem(mCurPMSaveData().mPmDataDic[kFeatureKey], path, state)) Changed();
}

}  // namespace Tesk
