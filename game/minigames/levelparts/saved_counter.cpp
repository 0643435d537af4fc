/*
 * Restores a count from the level data, shows that many objects and reports to the state machine
 * when the count is full. Both changes to the count go through store and then show, so the level
 * data, the save event and the visible objects stay in step.
 */
#include "game/minigames/levelparts/saved_counter.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/named_calls.h"
#include "game/minigames/own_machine.h"

namespace Tesk {

void Level13_KrJdt::awake() {
    JGloamGame* g = JGloamGame::Instance();
    // Without a game instance the count starts at 0.
    mIndex = g ? g->GetGameLevelData().tiaoLCount13 : 0;
    const int n = static_cast<int>(gos.size());
    if (mIndex < 0 || mIndex > n) {
        // A count the objects cannot show (a damaged save, or a scene that
        // lost objects) is held to what they can.
        eng::log::warn(object().name(), ": saved count ", mIndex, " is outside 0..", n, "; using ",
                       mIndex < 0 ? 0 : n);
        mIndex = mIndex < 0 ? 0 : n;
    }
    show();
}

void Level13_KrJdt::show() {
    // A count of 2 shows objects 0 and 1 and hides the rest.
    for (size_t i = 0; i < gos.size(); ++i)
        if (eng::Object* o = gos[i].get()) o->setActive(static_cast<int>(i) < mIndex);
}

void Level13_KrJdt::store() {
    // The level data is written before the event, so whoever saves on it finds the new count.
    if (JGloamGame* g = JGloamGame::Instance()) g->GetGameLevelData().tiaoLCount13 = mIndex;
    Vantor::VTEventManager::SP().ExecuteEvent("E_SaveData", {});
}

void Level13_KrJdt::AddFunc() {
    const int n = static_cast<int>(gos.size());
    if (mIndex < n) {
        ++mIndex;
        store();
        show();
    }
    // Tested outside the branch above, so a call with the count already full, for example after
    // loading, asks for judging again.
    if (mIndex >= n) minigames::SwitchOwnMachine(object(), "S_Judge", true);
}

void Level13_KrJdt::ResetFunc() {
    mIndex = 0;
    store();
    show();
}

bool Level13_KrJdt::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    return minigames::CallNamed(
        *this, name,
        {{"AddFunc", &Level13_KrJdt::AddFunc}, {"ResetFunc", &Level13_KrJdt::ResetFunc}});
}

}  // namespace Tesk
