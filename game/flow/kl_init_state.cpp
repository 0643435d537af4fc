/*
 * Ties a state machine to the save: the states it enters are recorded under its object's path, and
 * a recorded one is put back. connect installs the recorder first and then looks up the saved
 * state. Feature objects have their own records and are restored here directly; other machines are
 * handed to the state manager with their depth.
 */
#include "game/flow/kl_init_state.h"

#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/j_pm_state_manager.h"

namespace Tesk {

void KLInitState::wake() {
    connect();
}

void KLInitState::connect() {
    eng::Fsm& fsm = machine();
    // Set before the early return, so the machine keeps its state over disable and enable even
    // when there is no save.
    fsm.restartOnEnable = false;
    JGloamGame* game = JGloamGame::Instance();
    if (!game || !game->mJPMSaveManager()) return;

    const eng::Object& o = owner();
    mPath = PmObjectPath(o);
    const int depth = PmObjectDepth(o);
    mIsFeature = o.compareTag(JPMSaveDataManager::kFeatureKey);
    mStartState = fsm.startStateName();

    // The action copies live as long as their machine, so `this` is safe here.
    fsm.setStateChangeListener([this](const std::string& state) {
        // Entering the start state writes nothing, so a record made earlier stays as it is.
        if (state == mStartState) return;
        JGloamGame* g = JGloamGame::Instance();
        if (!g || !g->mJPMSaveManager()) return;
        if (mIsFeature)
            g->mJPMSaveManager()->UpdateFeatureObjState(mPath, state);
        else
            g->mJPMSaveManager()->UpdateObjState(mPath, state);
    });

    JPMSaveDataManager& save = *game->mJPMSaveManager();
    const std::string saved = mIsFeature ? save.GetFeatureState(mPath) : save.GetSaveState(mPath);
    if (saved.empty() || saved == mStartState) return;
    if (!mIsFeature) {
        if (game->mJPmStateManager()) game->mJPmStateManager()->AddFSMState(depth, &fsm, saved);
        return;
    }
    // A machine that has already switched since its start is left alone, so the restore cannot
    // undo that move.
    if (!fsm.hasSwitchedSinceStart() && fsm.activeStateName() != saved) fsm.setState(saved);
}

void DontSaveInit::wake() {
    machine().restartOnEnable = false;
}

void registerInitStateActions() {
    eng::FsmActions::add<KLInitState>("KLInitState");
    eng::FsmActions::add<JInitState>("JInitState");
    eng::FsmActions::add<DontSaveInit>("DontSaveInit");
}

}  // namespace Tesk
