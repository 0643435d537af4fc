// The recorded states to put back once a newly loaded scene has woken up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fsm/fsm.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

struct PMState {
    int layerDepth = 0;
    eng::Ref<eng::Fsm> fsm;
    std::string stateName;
};

class JPmStateManager : public JManagerBase {
public:
    explicit JPmStateManager(JGloamGame* game);
    ~JPmStateManager() override;

    void AddFSMState(int depth, eng::Fsm* machine, const std::string& state);
    // Deepest first; machines that already moved on their own keep their state.
    void UpdateFSMState();

    std::vector<PMState> pmStateList;
};

}  // namespace Tesk
