// The player's progress, kept in the encrypted file "UserData.Tesk" and
// written again after every change that matters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/events/vt_box.h"
#include "game/flow/game_records.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

class JGameSaveDataManager : public JManagerBase {
public:
    static constexpr const char* mFileName = "UserData.Tesk";

    explicit JGameSaveDataManager(JGloamGame* game);
    ~JGameSaveDataManager() override;

    void InitFunc() override;
    void CreateGameData();
    void SelectProjFunc(const Vantor::VTEventArgs& args);
    void UpdatePropDic();
    void SaveDataFunc(const std::string& tag = {}, const Vantor::VTEventArgs& args = {});
    // Asks the root's save point for a commit (README.md, "One save point");
    // without a root the file is written at once. False when a write failed.
    bool SaveData();

    int GetSceneID(int chapter) const;
    void ResetProgress(int chapter);
    void ResetData(ProjData& data);
    void ResetAttrData(int chapter) { mGameSaveData.gameLevelData.ResetAttrData(chapter); }

    OrderedDic<int>& GetBagDic() { return mCurProjData->propDic; }
    GameLevelAttrData& GetGameLevelData() { return mGameSaveData.gameLevelData; }

    int SceneID() const { return mCurProjData->sceneLevelIndex; }
    void SceneID(int v);
    bool IsGuide() const { return mCurProjData->IsGuide; }
    void IsGuide(bool v);
    int GuideStep() const { return mCurProjData->GuideStep; }
    void GuideStep(int v);
    bool IsLabelAnswer() const { return mCurProjData->IsLabelAnswer; }
    void IsLabelAnswer(bool v);
    AnswerData& GetAnswerData() { return mCurProjData->answerData; }
    bool IsSubline() const { return mCurProjData->answerData.isSubline; }
    void IsSubline(bool v) { mCurProjData->answerData.isSubline = v; }
    bool IsSound() const { return mGameSaveData.IsSound; }
    void IsSound(bool v);
    int SoundVolume() const { return mGameSaveData.SoundVolume; }
    // Kept within 0..kMaxSoundVolume, the audio manager's own range.
    void SoundVolume(int v);
    static constexpr int kMaxSoundVolume = 100;
    int GetCoins() const { return mGameSaveData.CoinsCount; }
    bool IsGuidCoins() const { return mGameSaveData.IsGuidCoins; }
    void IsGuidCoins(bool v);

    const std::vector<int>* GetPuzzleData(int key) const;
    void SetPuzzleData(int key, std::vector<int> values);
    void SetHnt(std::vector<std::vector<int>> list);
    const std::optional<std::vector<std::vector<int>>>& GetHnt() const {
        return mCurProjData->hntList;
    }
    OrderedDic<IPieceInfo>& GetPieceInfo(int boardId);
    void SetPieceInfo(int boardId, int pieceIndex, const IPieceInfo& piece);
    void ResetBoard(int boardId);

    bool UpdateCoins(int count, bool isAdd);
    bool IsEnoughCoins(int count) const { return mGameSaveData.CoinsCount >= count; }

    GameSaveData mGameSaveData;
    ProjData* mCurProjData = nullptr;
    // What the file read at start carried of its save point, and whether no
    // readable file was found (a new save started).
    SaveStamp mLoadedStamp;
    bool mStartedFresh = false;
    // The live bag; the bag panel changes it in place.
    std::vector<BagItemVo> propList;

private:
    void NewGameData();
    void ApplySound() const;
    // The first saved level id the chapter's level table lacks, as a reason.
    std::optional<std::string> UnknownLevel(const GameSaveData& data) const;
};

}  // namespace Tesk
