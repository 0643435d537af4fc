// The level machine's hands on the balance (the scene's JTianPingManager).
#pragma once

#include <string>

#include "engine/fsm/fsm_action.h"

namespace Tesk {

// Puts a weight of `value` on a pan. `ItemID` (usually the drop's variable)
// names the bag item the drop used up; it goes back into the bag when the
// weight is taken off. 0: a scene object or nothing.
class JTianPingPush : public eng::FsmAction {
public:
    eng::FsmParam<bool> isLeft{true};
    eng::FsmParam<int> value;
    eng::FsmParam<int> ItemID;
    void enter() override;
};

// Sends `equal` when left minus right is `offset` and, with `total` at 0 or
// more, both pans hold `total` together (an empty and a balanced scale have
// the same difference); else `notEqual`. `keepOnEqual` leaves the weights
// spent on a match.
class JTianPingJudge : public eng::FsmAction {
public:
    eng::FsmParam<int> offset;
    eng::FsmParam<int> total{-1};
    eng::FsmParam<bool> keepOnEqual{true};
    eng::FsmParam<std::string> equal;
    eng::FsmParam<std::string> notEqual;
    void enter() override;
};

// Every weight off, every dropped thing given back, the beam level.
class JTianPingReset : public eng::FsmAction {
public:
    void enter() override;
};

void registerBalanceActions();

}  // namespace Tesk
