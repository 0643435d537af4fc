/*
 * Runs one puzzle from its record. Build creates the rule, gives it a saved or initial state and
 * starts the cells; it runs once, at the engine's start or at the first call that needs it. Inputs
 * and judges then pass to the rule and the state is saved afterwards, while the rule's callbacks
 * return through WinFunc and LoseFunc and leave as SetState messages. mIsWon closes the puzzle to
 * all of these until ResetFunc opens it again.
 */
#include "game/minigames/core/j_game_play_context.h"

#include "audio/kl_audio_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/fsm/fsm.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/core/game_play_factory.h"
#include "game/minigames/core/i_game_play.h"
#include "game/minigames/core/j_game_play_cell.h"

namespace Tesk {

namespace {

// "谜题不存在:" (no such puzzle), kept as the log has always said it.
constexpr const char* kNoPuzzle = "\u8c1c\u9898\u4e0d\u5b58\u5728:";

// A missing game or config manager gives null, which Build handles like an unknown puzzle id.
const MTAnswervo* findRecord(int id) {
    JGloamGame* g = JGloamGame::Instance();
    JConfigsManager* cfg = g ? g->mJConfigsManager() : nullptr;
    return cfg ? cfg->GetMTAnswervoCfgMgrs().GetConfig(id) : nullptr;
}

}  // namespace

// Defined here because the header only forward-declares IGamePlay, and the unique_ptr member needs
// the complete type to destroy it.
JGamePlayContext::JGamePlayContext() = default;
JGamePlayContext::~JGamePlayContext() = default;

void JGamePlayContext::start() {
    EnsureStarted();
}

void JGamePlayContext::EnsureStarted() {
    if (mBuilt) return;
    // Set before Build so that a call arriving while the cells are being started does not build a
    // second time. It also means a failed build is not retried: the context stays inert.
    mBuilt = true;
    Build();
}

void JGamePlayContext::Build() {
    const MTAnswervo* vo = findRecord(mtIndex);
    if (!vo) {
        eng::log::warn(kNoPuzzle, mtIndex, " (", object().path(), ")");
        return;
    }
    // The context keeps its own copy of the record, which the cell start values and ResetFunc rely
    // on later.
    mMtVo = *vo;
    std::string why;
    mGamePlay = minigame::CreateGamePlay(playType, *mMtVo, why);
    if (!mGamePlay) {
        eng::log::warn("puzzle ", mtIndex, " (", object().path(), "): ", why,
                       "; the puzzle takes no input");
        return;
    }
    eng::Ref<JGamePlayContext> self(this);
    mGamePlay->winCallBack = [self](int answer) {
        if (auto* c = self.get()) c->WinFunc(answer);
    };
    if (minigame::HasLose(playType))
        mGamePlay->loseCallBack = [self] {
            if (auto* c = self.get()) c->LoseFunc();
        };

    // A state saved before the record changed, or the empty entry a reset
    // leaves, is no state: the puzzle starts from its record.
    const std::vector<int>* saved = isSaveSchedule ? SavedState() : nullptr;
    if (saved && saved->empty()) saved = nullptr;
    if (saved && !mGamePlay->FitsState(*saved)) {
        eng::log::warn("puzzle ", mtIndex, " (", object().path(), "): saved state ",
                       minigame::IntsText(*saved), " does not fit its record; starting afresh");
        saved = nullptr;
    }
    mGamePlay->InitFunc(saved);
    // A machine the state save put back into its win keeps the puzzle closed.
    if (eng::Fsm* m = eng::Fsm::find(object(), "")) {
        // A machine that has not started has no active state to read, so its start state is used.
        // The prefix test also accepts numbered wins such as S_Win2.
        const std::string& s = m->started() ? m->activeStateName() : m->startStateName();
        if (s.rfind("S_Win", 0) == 0) mIsWon = true;
    }

    mCellArray.clear();
    for (JGamePlayCell* cell : object().getAllInChildren<JGamePlayCell>(true)) {
        int value = 0;
        // The saved value comes first, then the record's, then 0. With a saved state of [2, 5] and
        // an equally long InitIntArray, index 1 starts at 5 and index 4 at 0. The sign is tested
        // in both branches because a negative index becomes a huge size_t.
        if (isSaveSchedule) {
            const size_t i = static_cast<size_t>(cell->index);
            if (cell->index >= 0 && saved && i < saved->size())
                value = (*saved)[i];
            else if (cell->index >= 0 && i < mMtVo->InitIntArray.size())
                value = mMtVo->InitIntArray[i];
        }
        mCellArray.emplace_back(cell);
        cell->InitFunc(*this, value);
    }
    // The hook for derived contexts runs last, when the rule and cells are ready.
    InitFunc();
}

const std::vector<int>* JGamePlayContext::SavedState() const {
    JGameSaveDataManager* save = JGloamGame::CurrentSave();
    return save && save->mCurProjData ? save->GetPuzzleData(mtIndex) : nullptr;
}

void JGamePlayContext::Save() {
    if (!isSaveSchedule || !mGamePlay) return;
    JGameSaveDataManager* save = JGloamGame::CurrentSave();
    if (!save || !save->mCurProjData) return;
    std::vector<int> state = mGamePlay->GetState();
    // One tap usually gets here twice, after the input and after the judge; an unchanged state is
    // not written again.
    if (const auto* now = save->GetPuzzleData(mtIndex); now && *now == state) return;
    save->SetPuzzleData(mtIndex, std::move(state));
    // Committed with this frame's save point, so a puzzle left half done
    // survives the app being killed.
    save->SaveData();
}

void JGamePlayContext::UpdateItem(const GamePlayArgs& args) {
    EnsureStarted();
    if (!mGamePlay || mIsWon) return;
    mGamePlay->UpdateItem(args);
    // Save does not look at mIsWon, so a swap that wins inside GamePinTu::UpdateItem still has its
    // solved state stored.
    Save();
    if (!audioName.empty()) {
        if (!mAudioCtrl) mAudioCtrl = &KLAudioCtrl::On(object());
        mAudioCtrl->PlaySFX(audioName);
    }
}

void JGamePlayContext::JudgeFunc() {
    EnsureStarted();
    if (!mGamePlay || mIsWon) return;
    mGamePlay->JudgeFunc();
    // A judge may empty the row it refused; that is the state to keep.
    Save();
}

void JGamePlayContext::JudgeByCheackTime() {
    EnsureStarted();
    // When the input itself already won, the judge the cell asks for next stops here.
    if (!mGamePlay || mIsWon) return;
    mGamePlay->JudgeByCheackTime();
    Save();
}

Vantor::VTBox JGamePlayContext::GetValueByIndex(int index) const {
    return mGamePlay ? mGamePlay->GetValueByIndex(index) : Vantor::VTBox(-1);
}

void JGamePlayContext::ResetFunc() {
    EnsureStarted();
    if (!mMtVo || !mGamePlay) return;
    // The flag is cleared first, so the puzzle is open again by the time the cells and their
    // add-ons reset.
    mIsWon = false;
    mGamePlay->ClearFunc();
    // The number passed is the cell's place in mCellArray, not its own index field.
    for (size_t i = 0; i < mCellArray.size(); ++i)
        if (auto* cell = mCellArray[i].get()) cell->ResetFunc(static_cast<int>(i));
    // The empty entry is written directly because Save would store the cleared state instead.
    // Build reads an empty entry as no saved state.
    if (isSaveSchedule)
        if (JGameSaveDataManager* save = JGloamGame::CurrentSave(); save && save->mCurProjData) {
            save->SetPuzzleData(mtIndex, {});
            save->SaveData();
        }
}

void JGamePlayContext::Report(const std::string& state) {
    object().sendMessage("SetState", state, false);
}

void JGamePlayContext::WinFunc(int answer) {
    if (mIsWon) return;
    // Set before the report, so input or judging set off by the state change is already turned
    // away.
    mIsWon = true;
    // An answer of -1 reports S_Win, while answer 2 reports S_Win2.
    Report(answer == -1 ? std::string("S_Win") : "S_Win" + std::to_string(answer));
}

// A loss leaves mIsWon false, so the puzzle goes on taking input.
void JGamePlayContext::LoseFunc() {
    if (mIsWon) return;
    Report("S_Lose");
}

bool JGamePlayContext::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "SetState") {
        // Not answered: the machine beside takes the state. A win reached
        // another way (a skip bought with coins) still closes the puzzle.
        if (const auto* s = std::any_cast<std::string>(&arg); s && s->rfind("S_Win", 0) == 0)
            mIsWon = true;
        return false;
    }
    // Null when the message carries no int; the two item messages then go unanswered.
    const int* i = std::any_cast<int>(&arg);
    if (name == "JudgeFunc") {
        JudgeFunc();
        return true;
    }
    if (name == "JudgeByCheackTime") {
        JudgeByCheackTime();
        return true;
    }
    if (name == "ResetFunc") {
        ResetFunc();
        return true;
    }
    if (name == "UpdateItemFunc" && i) {
        UpdateItemFunc(*i);
        return true;
    }
    if (name == "UpdateItemIndexFunc" && i) {
        // The offset of one lets position 0 step down, which a plain minus sign could not express:
        // 3 steps position 3 up, -1 steps position 0 down and -4 steps position 3 down.
        if (*i >= 0)
            UpdateItemIndexFunc(*i, true);
        else
            UpdateItemIndexFunc(-*i - 1, false);
        return true;
    }
    return false;
}

// Events can be registered under the component or under its object, so both owners are cleared.
void JGamePlayContext::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    Vantor::VTEventManager::SP().RemoveAllEvent(&object());
}

}  // namespace Tesk
