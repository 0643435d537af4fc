/*
 * Finds the first state machine on an object to switch it to a named state or read its current
 * one.
 */
#include "game/minigames/own_machine.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/fsm/fsm.h"

namespace Tesk::minigames {

bool SwitchOwnMachine(eng::Object& o, std::string_view state, bool requireReceiver) {
    eng::Fsm* fsm = eng::Fsm::find(o, "");
    // The state is looked up before switching, so an unknown name ends here, with a warning only
    // on request.
    if (!fsm || !fsm->hasState(state)) {
        if (requireReceiver)
            eng::log::warn(o.name(), ": no machine with the state '", state, "' to report to");
        return false;
    }
    return fsm->setState(state);
}

std::string_view OwnMachineState(const eng::Object& o) {
    eng::Fsm* fsm = eng::Fsm::find(o, "");
    if (!fsm || !fsm->running()) return {};
    return fsm->activeStateName();
}

}  // namespace Tesk::minigames
