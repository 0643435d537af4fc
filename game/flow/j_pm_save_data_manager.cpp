#include "game/flow/j_pm_save_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/damaged_save.h"
#include "game/flow/kl_config.h"

namespace Tesk {

namespace {
void setItem(PMSaveDataList& list, const std::string& path, const std::string& state) {
    for (auto& item : list)
        if (item.objName == path) {
            item.stateName = state;
            return;
        }
    list.push_back({path, state});
}
std::string stateOf(const PMSaveDataList& list, const std::string& path) {
    for (auto& item : list)
        if (item.objName == path) return item.stateName;
    return {};
}
}  // namespace

eng::Json ToJson(const std::vector<PMSaveData>& records) {
    eng::Json arr = eng::Json::array();
    for (auto& r : records) {
        eng::Json dic = eng::Json::object();
        for (auto& [key, list] : r.mPmDataDic) {
            eng::Json items = eng::Json::array();
            for (auto& item : list)
                items.push_back({{"objName", item.objName}, {"stateName", item.stateName}});
            dic[key] = items;
        }
        arr.push_back({{"mPmDataDic", dic}});
    }
    return arr;
}

std::optional<std::vector<PMSaveData>> PMSaveDataFromJson(const std::string& text,
                                                          std::string& why) {
    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        why = j.is_discarded() ? "not JSON" : "not a JSON array";
        return std::nullopt;
    }
    std::vector<PMSaveData> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        PMSaveData record;
        const eng::Json& r = j[i];
        if (r.is_null()) {
            out.push_back(record);
            continue;
        }
        if (!r.is_object()) {
            why = at + " is not an object";
            return std::nullopt;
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
                record.mPmDataDic.Set(key, std::move(items));
            }
        }
        out.push_back(std::move(record));
    }
    return out;
}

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
    UpdatePmDataList();
}

void JPMSaveDataManager::ResetRecords() {
    mPMSaveDataArray.assign(static_cast<size_t>(KLConfig::Get().mProjCount), PMSaveData{});
}

void JPMSaveDataManager::ReadPmDataFromFile() {
    auto& storage = Vantor::VTSaveData::SP();
    if (!storage.isExists(mFileName)) return;
    sceneIndex.clear();
    const std::string text = storage.ReadData(mFileName);
    std::string why = "it cannot be decrypted";
    std::optional<std::vector<PMSaveData>> records;
    if (!text.empty()) records = PMSaveDataFromJson(text, why);
    if (!records) {
        SetAsideDamagedSave(mFileName, why);
        ResetRecords();
        return;
    }
    mPMSaveDataArray = std::move(*records);
    // Every chapter has a record, whatever the file held.
    mPMSaveDataArray.resize(
        std::max(mPMSaveDataArray.size(), static_cast<size_t>(KLConfig::Get().mProjCount)));
}

bool JPMSaveDataManager::WritePmDataToFile() {
    return Vantor::VTSaveData::SP().WriteData(mFileName, ToJson(mPMSaveDataArray).dump());
}

void JPMSaveDataManager::SelectProjFunc(const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0, -1);
    if (index < 0 || index >= KLConfig::Get().mProjCount) return;
    mCurIndex = index;
}

void JPMSaveDataManager::ResetProgress(int chapter) {
    if (chapter < 0 || static_cast<size_t>(chapter) >= mPMSaveDataArray.size()) return;
    mPMSaveDataArray[static_cast<size_t>(chapter)].mPmDataDic.Clear();
}

std::string JPMSaveDataManager::ActiveSceneIndex() {
    eng::World* w = eng::World::current();
    eng::Scene* s = w ? w->activeScene() : nullptr;
    return s ? std::to_string(s->buildIndex()) : std::string("-1");
}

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
        mCurPMSaveData().mPmDataDic.Set(kFeatureKey, {});
        return {};
    }
    return stateOf(*list, path);
}

void JPMSaveDataManager::UpdateObjState(const std::string& path, const std::string& state) {
    if (UpdatePmDataList()) {
        setItem(*mCurPMSaveData().mPmDataDic.Find(sceneIndex), path, state);
        return;
    }
    mCurPMSaveData().mPmDataDic.Set(sceneIndex, {{path, state}});
}

void JPMSaveDataManager::UpdateFeatureObjState(const std::string& path, const std::string& state) {
    setItem(mCurPMSaveData().mPmDataDic[kFeatureKey], path, state);
}

}  // namespace Tesk
