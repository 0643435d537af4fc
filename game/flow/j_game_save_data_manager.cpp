/*
 * Keeps the player's records in memory, loads them when the manager is built and asks for a write
 * after changes. Loading ends either with the parsed save or, when the file is absent or is
 * refused, with a new game. The current chapter is a pointer into the record vector, so that
 * vector must have its full size before the pointer is taken. The bag exists twice: propDic is the
 * stored form, propList the live one; UpdatePropDic builds the live list and SaveDataFunc copies
 * it back.
 */
#include "game/flow/j_game_save_data_manager.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "framework/events/vt_event_manager.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/damaged_save.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_save_point.h"
#include "game/flow/kl_config.h"
#include "game/flow/kl_event.h"

namespace Tesk {

// InitFunc must come first: it sets mCurProjData, which UpdatePropDic follows without a null
// check.
JGameSaveDataManager::JGameSaveDataManager(JGloamGame* game) : JManagerBase(game) {
    InitFunc();
    UpdatePropDic();
}

// The E_SaveData handler captures this, so it has to leave the bus before the object goes.
JGameSaveDataManager::~JGameSaveDataManager() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void JGameSaveDataManager::InitFunc() {
    Vantor::VTEventManager::SP().AddEvent(
        JEvents::E_SaveData,
        [this](const std::string& tag, const Vantor::VTEventArgs& args) {
            SaveDataFunc(tag, args);
        },
        this);
    // The storage is initialised with the package id before the first question about the file.
    Vantor::VTSaveData::SP().Init(eng::platform::packageId());
    if (Vantor::VTSaveData::SP().isExists(mFileName))
        CreateGameData();
    else
        NewGameData();
}

// An empty read, text that does not parse and an unknown level id all end in the same branch: the
// file is set aside with the reason and a new game starts. A save is thus taken whole or not at
// all.
void JGameSaveDataManager::CreateGameData() {
    auto& storage = Vantor::VTSaveData::SP();
    const std::string text = storage.ReadData(mFileName);
    // This reason stands when the read gives no text; otherwise the parser or the level check
    // supplies its own.
    std::string why = "it cannot be decrypted";
    std::optional<GameSaveData> data;
    SaveStamp stamp;
    if (!text.empty()) data = GameSaveDataFromJson(text, why, &stamp);
    if (data)
        if (auto unknown = UnknownLevel(*data)) {
            why = *unknown;
            data.reset();
        }
    if (!data) {
        // Goes before NewGameData, whose save is for the same file name.
        SetAsideDamagedSave(mFileName, why);
        NewGameData();
        return;
    }
    mGameSaveData = std::move(*data);
    // The root reads the generation in this stamp to number its next save point.
    mLoadedStamp = std::move(stamp);
    // A save from a build with fewer chapters gets fresh records for the rest.
    const int count = KLConfig::Get().mProjCount;
    // With 3 saved chapters and a count of 5, records 3 and 4 are added. partIndex is set before
    // ResetData, which uses it to pick the level attributes to reset.
    for (int i = static_cast<int>(mGameSaveData.datas.size()); i < count; ++i) {
        ProjData p;
        p.partIndex = i;
        mGameSaveData.datas.push_back(p);
        ResetData(mGameSaveData.datas.back());
    }
    ApplySound();
    // Taken only now, because push_back above may move the records and leave an earlier pointer
    // dangling.
    mCurProjData = &mGameSaveData.datas[static_cast<size_t>(KLConfig::Get().mDefaultProjIndex)];
}

// Without a root or its tables nothing can be checked and the save is accepted. For level 7
// missing in record 2 the reason begins "save.datas[2].sceneLevelIndex 7".
std::optional<std::string> JGameSaveDataManager::UnknownLevel(const GameSaveData& data) const {
    const JConfigsManager* configs = mJGloamGame ? mJGloamGame->mJConfigsManager() : nullptr;
    if (!configs) return std::nullopt;
    for (size_t i = 0; i < data.datas.size(); ++i) {
        const int level = data.datas[i].sceneLevelIndex;
        // 0 is what a reset leaves, whatever the table holds.
        if (level == 0) continue;
        const LevelVoCfgMgr* levels = configs->LevelsOf(static_cast<int>(i));
        if (!levels || !levels->GetConfig(level))
            return "save.datas[" + std::to_string(i) + "].sceneLevelIndex " +
                   std::to_string(level) + " is not in that chapter's level table";
    }
    return std::nullopt;
}

// Also runs after a damaged load, so stamp and records start from empty values instead of what is
// left in memory.
void JGameSaveDataManager::NewGameData() {
    const KLConfig& config = KLConfig::Get();
    mStartedFresh = true;
    mLoadedStamp = SaveStamp{};
    mGameSaveData = GameSaveData{};
    for (int i = 0; i < config.mProjCount; ++i) {
        ProjData p;
        p.partIndex = i;
        mGameSaveData.datas.push_back(std::move(p));
    }
    mCurProjData = &mGameSaveData.datas[static_cast<size_t>(config.mDefaultProjIndex)];
    mGameSaveData.SoundVolume = 60;
    mGameSaveData.CoinsCount = config.mDefaultCoins;
    mGameSaveData.IsGuidCoins = false;
    mGameSaveData.gameLevelData = GameLevelAttrData{};
    // A second pass, since ResetData writes to gameLevelData, replaced just above, and compares
    // against mCurProjData.
    for (int i = 0; i < config.mProjCount; ++i) {
        ResetData(mGameSaveData.datas[static_cast<size_t>(i)]);
        ResetAttrData(i);
    }
    SaveData();
}

// IsSound set means silence: a stored volume of 40 goes out as 40 for music and effects alike, or
// as 0 for both while the flag is set.
void JGameSaveDataManager::ApplySound() const {
    auto& set = JGameHooks::Get().setVolumes;
    if (!set) return;
    const int v =
        mGameSaveData.IsSound ? 0 : std::clamp(mGameSaveData.SoundVolume, 0, kMaxSoundVolume);
    set(v, v);
}

// A missing argument reads as -1 and is refused like any index out of range; the current chapter
// then stays as it was.
void JGameSaveDataManager::SelectProjFunc(const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0, -1);
    if (index < 0 || index >= KLConfig::Get().mProjCount) return;
    if (static_cast<size_t>(index) >= mGameSaveData.datas.size()) return;
    mCurProjData = &mGameSaveData.datas[static_cast<size_t>(index)];
    UpdatePropDic();
}

// Rebuilds the live bag from the stored counts: the key "12" with count 3 becomes a clone of item
// row 12 with NumPile 3. The row itself is shared table data and is left untouched.
void JGameSaveDataManager::UpdatePropDic() {
    propList.clear();
    const JConfigsManager* configs = mJGloamGame ? mJGloamGame->mJConfigsManager() : nullptr;
    if (!configs) return;
    const BagItemVoCfgMgr& items = configs->GetBagItemVoCfgMgr();
    for (auto& [key, count] : mCurProjData->propDic) {
        int id = 0;
        try {
            // stoi throws both for text that is no number and for one too large for an int.
            id = std::stoi(key);
        } catch (const std::exception&) {
            eng::log::error("Save ", mFileName, ": bag key \"", key,
                            "\" is not an item id; left out");
            continue;
        }
        const BagItemVo* row = items.GetConfig(id);
        if (!row) {
            eng::log::error("Save ", mFileName, ": bag item ", id,
                            " is not in the item table; left out");
            continue;
        }
        BagItemVo entry = row->Clone();
        entry.NumPile = count;
        propList.push_back(std::move(entry));
    }
}

// The dictionary is cleared first, so an item that left the live bag also leaves the record.
void JGameSaveDataManager::SaveDataFunc(const std::string&, const Vantor::VTEventArgs&) {
    mCurProjData->propDic.Clear();
    for (auto& item : propList) mCurProjData->propDic.Set(std::to_string(item.ID), item.NumPile);
    SaveData();
}

bool JGameSaveDataManager::SaveData() {
    // While the root is still building this manager the request already goes to its save point,
    // which build asks again once both save managers are attached.
    if (JSavePoint* point = mJGloamGame ? mJGloamGame->SavePoint() : nullptr)
        return point->Request();
    return Vantor::VTSaveData::SP().WriteData(mFileName, ToJson(mGameSaveData).dump());
}

// -1 means there is no such chapter; 0 is a chapter at its reset state.
int JGameSaveDataManager::GetSceneID(int chapter) const {
    if (chapter < 0 || chapter >= KLConfig::Get().mProjCount ||
        static_cast<size_t>(chapter) >= mGameSaveData.datas.size())
        return -1;
    return mGameSaveData.datas[static_cast<size_t>(chapter)].sceneLevelIndex;
}

void JGameSaveDataManager::ResetProgress(int chapter) {
    if (chapter < 0 || static_cast<size_t>(chapter) >= mGameSaveData.datas.size()) return;
    ResetData(mGameSaveData.datas[static_cast<size_t>(chapter)]);
}

// Works on any record, not just the current one. partIndex must already be right, as it selects
// the attributes to reset.
void JGameSaveDataManager::ResetData(ProjData& data) {
    data.IsGuide = false;
    data.GuideStep = -1;
    data.sceneLevelIndex = 0;
    data.propDic.Clear();
    data.IsLabelAnswer = false;
    data.answerData = AnswerData{};
    data.puzzleDic.Clear();
    data.hntList.reset();
    data.boardDic.reset();
    ResetAttrData(data.partIndex);
    // Without this the next SaveDataFunc would write the old items back into the record just
    // emptied.
    if (&data == mCurProjData) propList.clear();
}

void JGameSaveDataManager::SceneID(int v) {
    mCurProjData->sceneLevelIndex = v;
    SaveData();
}
void JGameSaveDataManager::IsGuide(bool v) {
    mCurProjData->IsGuide = v;
    SaveData();
}
void JGameSaveDataManager::GuideStep(int v) {
    mCurProjData->GuideStep = v;
    SaveData();
}
void JGameSaveDataManager::IsLabelAnswer(bool v) {
    mCurProjData->IsLabelAnswer = v;
    SaveData();
}
// SoundVolume keeps its value, so clearing the flag brings back the earlier level.
void JGameSaveDataManager::IsSound(bool v) {
    mGameSaveData.IsSound = v;
    SaveData();
}
// 130 is stored as 100 with the flag cleared; 0 or -5 is stored as 0 with the flag set.
void JGameSaveDataManager::SoundVolume(int v) {
    v = std::clamp(v, 0, kMaxSoundVolume);
    mGameSaveData.SoundVolume = v;
    mGameSaveData.IsSound = v <= 0;
    SaveData();
}
void JGameSaveDataManager::IsGuidCoins(bool v) {
    mGameSaveData.IsGuidCoins = v;
    SaveData();
}

const std::vector<int>* JGameSaveDataManager::GetPuzzleData(int key) const {
    return mCurProjData->puzzleDic.Find(std::to_string(key));
}
// Changes memory only; the values reach the file with the next save that something else asks for.
void JGameSaveDataManager::SetPuzzleData(int key, std::vector<int> values) {
    mCurProjData->puzzleDic.Set(std::to_string(key), std::move(values));
}
void JGameSaveDataManager::SetHnt(std::vector<std::vector<int>> list) {
    mCurProjData->hntList = std::move(list);
    SaveData();
}
// Makes the chapter's board dictionary on first use, so a record without boards keeps the optional
// empty until then.
OrderedDic<IPieceInfo>& JGameSaveDataManager::GetPieceInfo(int boardId) {
    if (!mCurProjData->boardDic) mCurProjData->boardDic.emplace();
    return (*mCurProjData->boardDic)[std::to_string(boardId)];
}
void JGameSaveDataManager::SetPieceInfo(int boardId, int pieceIndex, const IPieceInfo& piece) {
    // Callers ask GetPieceInfo first; making the board here as well keeps a
    // caller that did not from losing the piece.
    GetPieceInfo(boardId).Set(std::to_string(pieceIndex), piece);
    SaveData();
}
// Empties the board but keeps its entry; a board never made is left alone.
void JGameSaveDataManager::ResetBoard(int boardId) {
    if (!mCurProjData->boardDic) return;
    if (auto* board = mCurProjData->boardDic->Find(std::to_string(boardId))) board->Clear();
}

// Spending is all or nothing: 20 coins cannot pay 30, so the count stays 20, nothing is saved and
// the result is false. True says the count changed, not that the write succeeded.
bool JGameSaveDataManager::UpdateCoins(int count, bool isAdd) {
    if (isAdd) {
        mGameSaveData.CoinsCount += count;
    } else {
        if (mGameSaveData.CoinsCount < count) return false;
        mGameSaveData.CoinsCount -= count;
    }
    SaveData();
    return true;
}

}  // namespace Tesk
