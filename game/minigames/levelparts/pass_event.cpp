/*
 * Passes a click, press or release on to the objects beneath this one. Each handler calls pass
 * with its own handler type; pass ray-casts at the event's position, looks up a handler of that
 * type for each hit and runs it until passLayerCount targets have been served. A flag shared by
 * all instances marks the round in progress, so a target that is itself a pass-through starts no
 * second round.
 */
#include "game/minigames/levelparts/pass_event.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/input/event_system.h"
#include "engine/input/execute_events.h"

namespace Tesk {

namespace {
bool passing = false;
}

bool JPassEventCom::Passing() {
    return passing;
}

template <class H, class Fn>
void JPassEventCom::pass(eng::PointerEventData& data, Fn&& fn) {
    // Two pass-throughs over each other would hand one event back and forth
    // for ever; the one already handing it on is the only one that does.
    if (passing || passLayerCount <= 0) return;
    auto* es = eng::EventSystem::current();
    if (!es) return;
    std::vector<eng::RaycastResult> hits;
    es->raycastAll(data, hits);
    passing = true;
    int handed = 0;
    std::vector<eng::Object*> reached;
    for (auto& h : hits) {
        if (handed >= passLayerCount) break;
        eng::Object* o = h.object.get();
        // Hits on this object or its children are skipped, or the event would come back to its
        // sender.
        if (!o || o == &object() || o->isChildOf(object())) continue;
        eng::Object* target = eng::events::getEventHandler<H>(o);
        if (!target || target == &object()) continue;
        bool seen = false;
        // Several hits can lead to one handler, such as two children of one button; it runs once
        // and uses up one layer.
        for (auto* r : reached) seen = seen || r == target;
        if (seen) continue;
        reached.push_back(target);
        eng::events::execute<H>(target, fn);
        ++handed;
    }
    passing = false;
}

void JPassEventCom::onPointerClick(eng::PointerEventData& data) {
    pass<eng::PointerClickHandler>(data,
                                   [&](eng::PointerClickHandler& h) { h.onPointerClick(data); });
}

void JPassEventCom::onPointerDown(eng::PointerEventData& data) {
    pass<eng::PointerDownHandler>(data, [&](eng::PointerDownHandler& h) { h.onPointerDown(data); });
}

void JPassEventCom::onPointerUp(eng::PointerEventData& data) {
    pass<eng::PointerUpHandler>(data, [&](eng::PointerUpHandler& h) { h.onPointerUp(data); });
}

}  // namespace Tesk
