/*
 * Connects state-machine actions to the scene's balance. Each action looks the manager up on
 * entry, does its work at once and finishes, even when no balance is found, so the machine is not
 * held up. The registration at the end ties the actions and their parameters to names.
 */
#include "game/minigames/balance/balance_actions.h"

#include "engine/core/log.h"
#include "engine/fsm/fsm_registry.h"
#include "game/minigames/balance/tian_ping_manager.h"

namespace Tesk {

namespace {
JTianPingManager* balance(const eng::FsmAction& a) {
    JTianPingManager* m = JTianPingManager::Instance();
    if (!m) eng::log::warn(a.owner().name(), " ", a.where(), ": no balance in the scene");
    return m;
}
}  // namespace

void JTianPingPush::enter() {
    if (JTianPingManager* m = balance(*this))
        m->PushTianPingItem(isLeft.get(*this), value.get(*this), ItemID.get(*this));
    finish();
}

void JTianPingJudge::enter() {
    JTianPingManager* m = balance(*this);
    // Without a balance neither `equal` nor `notEqual` is sent.
    if (!m) {
        finish();
        return;
    }
    const int want = total.get(*this);
    // With offset 0 and total 10, pans of 5 and 5 match, while two empty pans have the right
    // offset but a total of 0.
    const bool match =
        m->GetOffsetValue() == offset.get(*this) && (want < 0 || m->GetTotalValue() == want);
    // Kept before the event goes out, so whatever reacts to it already finds the weights spent.
    if (match && keepOnEqual.get(*this)) m->KeepWeights();
    sendEvent(match ? equal.get(*this) : notEqual.get(*this));
    finish();
}

void JTianPingReset::enter() {
    if (JTianPingManager* m = balance(*this)) m->ResetFunc();
    finish();
}

void registerBalanceActions() {
    using eng::FsmActions;
    FsmActions::add<JTianPingPush>("JTianPingPush")
        .param("isLeft", &JTianPingPush::isLeft)
        .param("value", &JTianPingPush::value)
        .param("ItemID", &JTianPingPush::ItemID);
    FsmActions::add<JTianPingJudge>("JTianPingJudge")
        .param("offset", &JTianPingJudge::offset)
        .param("total", &JTianPingJudge::total)
        .param("keepOnEqual", &JTianPingJudge::keepOnEqual)
        .param("equal", &JTianPingJudge::equal)
        .param("notEqual", &JTianPingJudge::notEqual);
    FsmActions::add<JTianPingReset>("JTianPingReset");
}

}  // namespace Tesk
