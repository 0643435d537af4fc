/*
 * Collects the states that machines should return to and applies them in one pass. AddFSMState()
 * only queues; UpdateFSMState() sorts and applies. The queue empties when the current scene is
 * left, not after the pass.
 */
#include "game/flow/j_pm_state_manager.h"

#include <algorithm>

#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"

namespace Tesk {

JPmStateManager::JPmStateManager(JGloamGame* game) : JManagerBase(game) {
    Vantor::VTEventManager::SP().AddEvent(
        Vantor::VTDirector::ExitCurrentScene,
        [this](const std::string&, const Vantor::VTEventArgs&) { pmStateList.clear(); }, this);
}

JPmStateManager::~JPmStateManager() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void JPmStateManager::AddFSMState(int depth, eng::Fsm* machine, const std::string& state) {
    pmStateList.push_back({depth, eng::Ref<eng::Fsm>(machine), state});
}

void JPmStateManager::UpdateFSMState() {
    // The stable sort keeps the order of adding among equal depths: depths 2, 4, 2 run as 4, first
    // 2, second 2.
    std::stable_sort(
        pmStateList.begin(), pmStateList.end(),
        [](const PMState& a, const PMState& b) { return a.layerDepth > b.layerDepth; });
    for (auto& entry : pmStateList) {
        eng::Fsm* fsm = entry.fsm.get();
        if (!fsm) continue;  // its object went with the scene
        if (fsm->hasSwitchedSinceStart()) continue;
        if (fsm->activeStateName() == entry.stateName) continue;
        fsm->setState(entry.stateName);
    }
}

}  // namespace Tesk
