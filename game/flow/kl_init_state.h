// Start-state actions that connect a machine to the state save: the machine's
// later states are recorded, and a recorded one is put back on the next visit.
#pragma once

#include <string>

#include "engine/fsm/fsm_action.h"

namespace Tesk {

class KLInitState : public eng::FsmAction {
public:
    void wake() override;
    void enter() override { finish(); }

protected:
    void connect();

    std::string mPath;
    std::string mStartState;
    bool mIsFeature = false;
};

// The same, for machines that may have no object. Every machine here is a
// component on an object, so the two do the same.
class JInitState : public KLInitState {};

// Keeps its state across disable and enable; nothing recorded or restored.
class DontSaveInit : public eng::FsmAction {
public:
    void wake() override;
    void enter() override { finish(); }
};

void registerInitStateActions();

}  // namespace Tesk
