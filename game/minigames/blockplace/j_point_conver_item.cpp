/*
 * Moves one block between the pointer and the grid. A drag frees the block's points at its start,
 * follows the pointer, and at its end tries placeAt, which snaps, tests, covers the points, writes
 * the save slot and fires "E_SaveData". A refused drop puts the block back and switches its
 * machine to "S_PutError". The manager keeps the address of the value inside mInfo, so a record
 * has to be taken out with RemoveFunc before mInfo is emptied or changed.
 */
#include "game/minigames/blockplace/j_point_conver_item.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/events/vt_event_manager.h"
#include "game/minigames/blockplace/j_point_conver_manager.h"
#include "game/minigames/own_machine.h"

namespace Tesk {

namespace {
// Puts the pointer on the z = 0 plane; without a main camera the result is the world origin.
eng::Vec3 pointerWorld(eng::Vec2 screen) {
    eng::render::Camera* cam = eng::render::Camera::main();
    if (!cam) return {};
    const eng::Vec2 w = cam->screenToWorld(screen);
    return {w.x, w.y, 0};
}
}  // namespace

// A mouse drag counts only with the left button. A touch counts only when its finger is the
// input's touch 0, or when there is no touch 0 to compare with; other negative ids are refused.
bool JPointConverItem::firstPointer(const eng::PointerEventData& data) {
    if (data.pointerId == eng::kMouseLeftId) return data.button == eng::PointerButton::Left;
    eng::Input* in = eng::Input::current();
    const eng::Touch* first = in ? in->touch(0) : nullptr;
    return data.pointerId >= 0 && (!first || first->fingerId == data.pointerId);
}

void JPointConverItem::moveTo(eng::Vec2 local) {
    if (JPointConverManager* m = JPointConverManager::Instance())
        transform().setPosition(m->ToWorld(local));
}

// The block's own points must be freed before this call, or IsCanPlace would see them as covered
// and refuse a spot that overlaps the old one. On refusal neither mInfo nor the grid has changed.
bool JPointConverItem::placeAt(eng::Vec2 local) {
    JPointConverManager* m = JPointConverManager::Instance();
    if (!m) return false;
    JPointConverItemInfo record;
    record.width = width;
    record.height = height;
    record.posX = local.x;
    record.posY = local.y;
    // Snapping comes first because IsCanPlace reads the indices, which this call fills in from the
    // position.
    m->InitInfoPos(record);
    if (!m->IsCanPlace(record)) return false;
    mInfo = record;
    // Passes the member and not the local record, since the manager stores the address and the
    // local ends with this call.
    m->AddFunc(*mInfo);
    m->SaveBlock(saveIndex, *mInfo);
    Vantor::VTEventManager::SP().ExecuteEvent("E_SaveData", {});
    moveTo({static_cast<float>(mInfo->posX), static_cast<float>(mInfo->posY)});
    return true;
}

// Calling it again on a placed block lifts the old record first. When the pointer's spot is
// refused the block is left unplaced where it stands, with no way back to the earlier cell.
void JPointConverItem::InitFunc() {
    ENG_DEBUG("InitFunc");
    JPointConverManager* m = JPointConverManager::Instance();
    eng::Input* in = eng::Input::current();
    if (!m || !in) return;
    const eng::Touch* p = in->primaryPointer();
    const eng::Vec2 screen = p ? p->position : in->mousePosition();
    if (mInfo) m->RemoveFunc(*mInfo);
    mInfo.reset();
    if (!placeAt(m->ToLocal(pointerWorld(screen))))
        minigames::SwitchOwnMachine(object(), "S_PutError");
}

bool JPointConverItem::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "InitFunc") return false;
    InitFunc();
    return true;
}

// Trusts the saved indices without snapping again, but tests them against the grid, where blocks
// loaded earlier already cover their points. Nothing is written back to the save.
void JPointConverItem::InitFuncSave(const std::optional<JPointConverItemInfo>& record) {
    JPointConverManager* m = JPointConverManager::Instance();
    if (!record || !m) return;
    if (!m->IsCanPlace(*record)) {
        ENG_DEBUG("\u4ece\u5185\u5b58\u4e2d\u8bfb\u53d6\u7684\u653e\u7f6e\u4e0d\u6b63\u786e!");
        eng::log::warn(object().name(), ": the saved placement at (", record->indexX, ", ",
                       record->indexY, ") does not fit; the block starts unplaced");
        return;
    }
    mInfo = record;
    m->AddFunc(*mInfo);
    moveTo({static_cast<float>(mInfo->posX), static_cast<float>(mInfo->posY)});
}

void JPointConverItem::onBeginDrag(eng::PointerEventData& data) {
    dragging_ = false;
    if (!firstPointer(data)) {
        ENG_DEBUG("\u5fc5\u987b\u662f\u5de6\u952e\u548c\u4e00\u6839\u624b\u6307");
        return;
    }
    JPointConverManager* m = JPointConverManager::Instance();
    if (!m) return;
    dragging_ = true;
    // Drawn above its siblings while it moves.
    if (eng::Object* parent = object().parent()) {
        object().setAsLastSibling();
        int base = 0;
        if (auto* r = parent->get<eng::render::SpriteRenderer>()) base = r->sortingOrder;
        // The dragged block is now the last child and so gets the highest order: with a base of 10
        // and three children the orders are 11, 12 and 13, and it takes 13.
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* r = parent->child(i)->getInChildren<eng::render::SpriteRenderer>(true))
                r->sortingOrder = base + 1 + static_cast<int>(i);
    }
    startPos_ = m->ToLocal(transform().position());
    // Only the points are freed; mInfo stays filled so that onEndDrag can tell a placed block from
    // a new one. A block 2 wide can thus shift by one column over its own old points.
    if (mInfo) m->RemoveFunc(*mInfo);
}

void JPointConverItem::onDrag(eng::PointerEventData& data) {
    if (!dragging_) return;
    transform().setPosition(pointerWorld(data.position));
}

void JPointConverItem::onEndDrag(eng::PointerEventData& data) {
    if (!dragging_) return;
    dragging_ = false;
    JPointConverManager* m = JPointConverManager::Instance();
    if (!m) return;
    transform().setPosition(pointerWorld(data.position));
    const eng::Vec2 here = m->ToLocal(transform().position());
    const bool wasPlaced = mInfo.has_value();
    // Copied before the reset below, because the refusal path needs the old record to rebuild the
    // placement.
    const std::optional<JPointConverItemInfo> before = mInfo;
    mInfo.reset();
    if (placeAt(here)) return;
    // Refused: back where it was picked up. A block never placed goes back
    // unplaced (it has no record to put back).
    mInfo = before;
    if (wasPlaced) {
        mInfo->posX = startPos_.x;
        mInfo->posY = startPos_.y;
        // Works out the cell again from the pick-up position, then covers it without a test, since
        // those points were freed when the drag began. The save slot is not written on this path.
        m->InitInfoPos(*mInfo);
        m->AddFunc(*mInfo);
        moveTo({static_cast<float>(mInfo->posX), static_cast<float>(mInfo->posY)});
    } else {
        moveTo(startPos_);
    }
    minigames::SwitchOwnMachine(object(), "S_PutError");
}

}  // namespace Tesk
