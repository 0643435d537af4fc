// The base of the rule objects a JGamePlayContext builds from its puzzle
// record. A rule keeps the puzzle's working state, applies one input at a
// time and reports a solve or a failure through its two callbacks.
#pragma once

#include <functional>
#include <vector>

#include "game/flow/game_records.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class IGamePlay {
public:
    // Called with the number of the answer matched (-1 when there is one
    // answer). Kept for the rule's life; the context that sets them owns it.
    std::function<void(int)> winCallBack;
    std::function<void()> loseCallBack;

    explicit IGamePlay(const MTAnswervo& vo) : mVo(vo) {}
    virtual ~IGamePlay() = default;

    virtual void JudgeFunc() {}
    // The judge a cell asks for after each input.
    virtual void JudgeByCheackTime() = 0;
    // Back to the record's initial state.
    virtual void ClearFunc() = 0;
    // Restores a saved state (kinds that keep nothing ignore it).
    virtual void AssignmentFunc(const std::vector<int>& /*state*/) {}
    // Applies one input and returns a copy of the state to save.
    virtual std::vector<int> UpdateItem(const GamePlayArgs& args) = 0;
    virtual void RemoveItem(const GamePlayArgs& /*args*/) {}
    virtual int GetCurrentCount() const { return 0; }
    virtual Vantor::VTBox GetValueByIndex(int /*index*/) const { return -1; }
    virtual void WinFunc(int answer) {
        if (winCallBack) winCallBack(answer);
    }
    virtual void LoseFunc() {
        if (loseCallBack) loseCallBack();
    }

    // A present state is restored, else the rule clears.
    void InitFunc(const std::vector<int>* state) {
        if (state)
            AssignmentFunc(*state);
        else
            ClearFunc();
    }

    // Whether a saved state can be restored into this record (a state saved
    // before the record changed cannot): fixed-shape kinds want the initial
    // array's length.
    virtual bool FitsState(const std::vector<int>& state) const {
        return state.size() == mVo.InitIntArray.size();
    }
    // A copy of the working state, as UpdateItem would return it.
    virtual std::vector<int> GetState() const = 0;
    const MTAnswervo& Record() const { return mVo; }

protected:
    void LogState(const char* kind, const std::vector<int>& state) const;
    MTAnswervo mVo;
};

}  // namespace Tesk
