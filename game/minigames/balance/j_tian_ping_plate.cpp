/*
 * Shows a pan's weights as pictures, switched on from the front of the list and off from the back.
 * The manager calls PushItem for a new weight, while a tap removes the picture here and then the
 * weight in the manager.
 */
#include "game/minigames/balance/j_tian_ping_plate.h"

#include "engine/core/object.h"
#include "game/minigames/balance/tian_ping_manager.h"

namespace Tesk {

void JTianPingPlate::awake() {
    for (auto& r : ttItemArray)
        if (eng::Object* o = r.get()) o->setActive(false);
}

void JTianPingPlate::PushItem() {
    // With every picture already on, nothing changes here.
    for (auto& r : ttItemArray)
        if (eng::Object* o = r.get(); o && !o->activeSelf()) {
            o->setActive(true);
            return;
        }
}

void JTianPingPlate::PopItem() {
    for (auto it = ttItemArray.rbegin(); it != ttItemArray.rend(); ++it)
        if (eng::Object* o = it->get(); o && o->activeSelf()) {
            o->setActive(false);
            return;
        }
}

void JTianPingPlate::ResetFunc() {
    for (auto& r : ttItemArray)
        if (eng::Object* o = r.get()) o->setActive(false);
}

void JTianPingPlate::onPointerClick(eng::PointerEventData& /*data*/) {
    // With fixedCount 1, a pan of 3 gives up two weights and then ignores taps.
    JTianPingManager* m = JTianPingManager::Instance();
    // A solved balance keeps its weights; the counterweight stays put.
    if (!m || m->Kept() || m->Count(isLeft) <= fixedCount) return;
    PopItem();
    m->PopItem(isLeft);
}

}  // namespace Tesk
