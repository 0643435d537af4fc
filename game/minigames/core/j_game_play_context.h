// The root of a table-driven puzzle in a scene: reads its record (mtIndex in
// the chapter's MTAnswerCfg), builds the rule for its playType, restores the
// state saved in the progress, starts the cells below it and reports solves
// and failures to the state machine on its own object ("S_Win", "S_Win<n>",
// "S_Lose").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/game_records.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class IGamePlay;
class JGamePlayCell;
class KLAudioCtrl;

class JGamePlayContext : public eng::Component {
public:
    PlayType playType = PlayType::GameAnge;
    int mtIndex = 0;
    std::optional<MTAnswervo> mMtVo;
    std::unique_ptr<IGamePlay> mGamePlay;
    std::vector<eng::Ref<JGamePlayCell>> mCellArray;
    // Played on every input (a sound id under the game's audio folder).
    std::string audioName;
    eng::Ref<KLAudioCtrl> mAudioCtrl;
    bool isSaveSchedule = true;

    JGamePlayContext();
    ~JGamePlayContext() override;

    virtual void JudgeFunc();
    virtual void JudgeByCheackTime();
    virtual void InitFunc() {}
    // One input [index, isUp, value] (or [i, j] for a picture swap); the
    // state is saved after it.
    virtual void UpdateItem(const GamePlayArgs& args);
    virtual void WinFunc(int answer);
    virtual void LoseFunc();

    void UpdateItemFunc(int value) { UpdateItem(minigame::CellArgs(0, false, value)); }
    void UpdateItemIndexFunc(int index, bool isUp) {
        UpdateItem(minigame::CellArgs(index, isUp, -1));
    }
    Vantor::VTBox GetValueByIndex(int index) const;
    // Back to the record; the saved entry is emptied.
    void ResetFunc();

    // Starts now if the engine has not started the component yet (a machine
    // or driver may reach the puzzle in the frame it appears).
    void EnsureStarted();
    // No record or no rule: every input, judge and reset does nothing.
    bool IsInert() const { return !mGamePlay; }
    // Won (reported, or skipped with coins): no more input or reports until
    // a reset.
    bool IsWon() const { return mIsWon; }
    // The state saved for this puzzle, or null.
    const std::vector<int>* SavedState() const;

    // Messages from scene controls and machines: "JudgeFunc", "ResetFunc",
    // "UpdateItemFunc" (int), "UpdateItemIndexFunc" (int index: a step up;
    // -index-1: a step down); "SetState" with an "S_Win…" name (a skip)
    // marks the puzzle won.
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void Build();
    void Save();
    void Report(const std::string& state);
    bool mBuilt = false;
    bool mIsWon = false;
};

}  // namespace Tesk
