// Offers the name of another room beside the machine's object.
#pragma once

#include "engine/fsm/fsm_action.h"

namespace Tesk {

class JSceneTip : public eng::FsmAction {
public:
    int sceneIndex = 0;
    int dir = 0;  // SceneNameDir
    void enter() override;
};

}  // namespace Tesk
