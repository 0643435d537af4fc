// Machine actions that drive a table-driven puzzle: ask for the judge, put it
// back to its record, or hand it an input. `target` is the puzzle's object
// (default: the machine's own); its JGamePlayContext is used, else the first
// one below it.
#pragma once

#include "engine/fsm/fsm_action.h"

namespace Tesk {

class JGamePlayContext;

class JGamePlayAction : public eng::FsmAction {
public:
    eng::FsmTarget target;

protected:
    // The context, or null with a warning naming the state.
    JGamePlayContext* Context() const;
};

class JGamePlayJudge : public JGamePlayAction {
public:
    void enter() override;
};

class JGamePlayReset : public JGamePlayAction {
public:
    void enter() override;
};

// UpdateItemFunc(value): the input [0, false, value].
class JGamePlayUpdateItem : public JGamePlayAction {
public:
    eng::FsmParam<int> value{-1};
    void enter() override;
};

// UpdateItemIndexFunc(index, isUp): a step of one position.
class JGamePlayUpdateItemIndex : public JGamePlayAction {
public:
    eng::FsmParam<int> index;
    eng::FsmParam<bool> isUp{true};
    void enter() override;
};

}  // namespace Tesk
