/*
 * Finds a JGamePlayContext when a machine state is entered, makes one call on it and finishes at
 * once. With no context the call is left out but finish() still runs, so a missing puzzle cannot
 * hold the machine in the action.
 */
#include "game/minigames/core/game_play_actions.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

JGamePlayContext* JGamePlayAction::Context() const {
    // An unset target falls back to the owner.
    eng::Object* o = target.get(*this);
    if (!o) o = &owner();
    auto* c = o->get<JGamePlayContext>();
    if (!c) c = o->getInChildren<JGamePlayContext>(true);
    if (!c) eng::log::warn("no JGamePlayContext on '", o->path(), "' (", where(), ")");
    return c;
}

void JGamePlayJudge::enter() {
    if (auto* c = Context()) c->JudgeFunc();
    finish();
}

void JGamePlayReset::enter() {
    if (auto* c = Context()) c->ResetFunc();
    finish();
}

void JGamePlayUpdateItem::enter() {
    if (auto* c = Context()) c->UpdateItemFunc(value.get(*this));
    finish();
}

void JGamePlayUpdateItemIndex::enter() {
    if (auto* c = Context()) c->UpdateItemIndexFunc(index.get(*this), isUp.get(*this));
    finish();
}

}  // namespace Tesk
