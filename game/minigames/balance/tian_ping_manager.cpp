/*
 * Holds the weights of both pans, tilts the beam by their difference and hands back what was spent
 * when a weight comes off. Dropped objects arrive by event and wait in a queue until
 * PushTianPingItem pairs them with weights. Pushing, popping and resetting all end in UpdateItem,
 * and `kept_` decides whether bag items are still returned.
 */
#include "game/minigames/balance/tian_ping_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/events/vt_event_manager.h"
#include "game/minigames/balance/j_tian_ping_plate.h"
#include "game/minigames/scene_instance.h"

namespace Tesk {

JTianPingManager* JTianPingManager::Instance() {
    return minigames::SceneInstance<JTianPingManager>::Get();
}

void JTianPingManager::awake() {
    minigames::SceneInstance<JTianPingManager>::Take(*this);
    // The last argument registers `this` as the listener's owner, which is how onDestroy removes
    // it; the lambda must not outlive the component.
    Vantor::VTEventManager::SP().AddEvent(
        "E_DropItemGo",
        [this](const std::string&, const Vantor::VTEventArgs& args) {
            eng::Object* dropped = args.empty() ? nullptr : args[0].Object();
            if (!dropped) return;
            dropItemGo = dropped;
            pending_.emplace_back(dropped);
        },
        this);
}

void JTianPingManager::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    // A player who leaves mid-weighing gets the bag's weights back: nothing
    // records them on the pans, so they would be gone for good.
    if (!kept_)
        for (auto* side : {&leftGo, &rightGo})
            for (auto& item : *side)
                if (item.itemID > 0) {
                    Vantor::VTEventManager::SP().ExecuteEvent("BagAddItem", {item.itemID});
                    // Cleared once returned, so the same item cannot be handed out twice.
                    item.itemID = 0;
                }
    minigames::SceneInstance<JTianPingManager>::Leave(*this);
}

void JTianPingManager::PushTianPingItem(bool isLeft, int value, int itemID) {
    TianPingItem item;
    item.value = value;
    // Stops at the first drop that still exists. With none, `go` stays empty and the weight is
    // placed all the same.
    while (!pending_.empty() && !item.go) {
        item.go = pending_.front();  // a drop whose object has gone counts as none
        pending_.pop_front();
    }
    // While other drops still wait, dropItemGo goes on naming the latest one.
    if (pending_.empty()) dropItemGo = nullptr;
    item.itemID = itemID;
    (isLeft ? leftGo : rightGo).push_back(item);
    // The left pan needs at least one entry in the list and the right pan two; without them the
    // weight counts but shows no picture.
    if (noRotateObjs.size() > (isLeft ? 0u : 1u))
        if (eng::Object* pan = noRotateObjs[isLeft ? 0 : 1].get())
            if (auto* plate = pan->get<JTianPingPlate>()) plate->PushItem();
    UpdateItem();
}

// `kept_` holds back only the bag item; a scene object is switched on again either way.
void JTianPingManager::giveBack(TianPingItem& item) {
    if (eng::Object* go = item.go.get()) go->setActive(true);
    if (item.itemID > 0 && !kept_)
        Vantor::VTEventManager::SP().ExecuteEvent("BagAddItem", {item.itemID});
}

void JTianPingManager::PopItem(bool isLeft) {
    auto& side = isLeft ? leftGo : rightGo;
    if (!side.empty()) {
        TianPingItem item = side.back();
        // Taken off the list before it is given back, so code reached through the event finds the
        // pan without it.
        side.pop_back();
        giveBack(item);
    }
    UpdateItem();
}

void JTianPingManager::PopAllItem() {
    for (auto* side : {&leftGo, &rightGo}) {
        std::vector<TianPingItem> items;
        items.swap(*side);
        for (auto& item : items) giveBack(item);
    }
}

int JTianPingManager::GetOffsetValue() const {
    int offset = 0;
    for (auto& i : leftGo) offset += i.value;
    for (auto& i : rightGo) offset -= i.value;
    return offset;
}

int JTianPingManager::GetTotalValue() const {
    int total = 0;
    for (auto* side : {&leftGo, &rightGo})
        for (auto& i : *side) total += i.value;
    return total;
}

void JTianPingManager::UpdateItem() {
    // Left 7 against right 4 gives 18 degrees; a difference of 8 would give 48 and is held at 30.
    const int angle = std::clamp(GetOffsetValue() * kDegreesPerUnit, -kMaxDegrees, kMaxDegrees);
    transform().setRotation({0, 0, static_cast<float>(angle)});
    // Levelled after the beam has turned, since a pan parented to it would turn along.
    SetNoRotate();
}

void JTianPingManager::SetNoRotate() {
    for (auto& r : noRotateObjs)
        if (eng::Object* pan = r.get()) pan->transform().setRotation({0, 0, 0});
}

void JTianPingManager::ResetFunc() {
    transform().setRotation({0, 0, 0});
    for (auto& r : noRotateObjs)
        if (eng::Object* pan = r.get())
            if (auto* plate = pan->get<JTianPingPlate>()) plate->ResetFunc();
    // Must come before PopAllItem: giveBack returns no bag items while the flag is set, so a
    // solved balance would lose them.
    kept_ = false;
    PopAllItem();
    pending_.clear();
    dropItemGo = nullptr;
    UpdateItem();
}

bool JTianPingManager::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

void JTianPingManager::KeepWeights() {
    kept_ = true;
}

}  // namespace Tesk
