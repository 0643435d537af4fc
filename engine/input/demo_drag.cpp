/*
 * Lets a piece be dragged with the pointer and dropped on a target. The target calls accept on the
 * piece, and onEndDrag returns the piece home if that has not happened, so the drop must be
 * handled before the drag ends.
 */
#include "engine/input/demo_drag.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics/collider2d.h"

namespace eng {

void DemoDraggable::registerType() {
    Types::add<DemoDraggable>("DemoDraggable");
}
void DemoDropTarget::registerType() {
    Types::add<DemoDropTarget>("DemoDropTarget").field("lit", &DemoDropTarget::lit);
}

void DemoDraggable::setCollidersEnabled(bool on) {
    for (Collider2D* c : object().getAll<Collider2D>()) c->setEnabled(on);
}

void DemoDraggable::onBeginDrag(PointerEventData& data) {
    home_ = transform().position();
    // Keeps the piece from jumping to the pointer: grabbed at 4 with the piece at 5, the offset is
    // 1, and a pointer at 7 puts it at 8.
    grab_ = home_.xy() - mainCameraScreenToWorld(data.position);
    dragging_ = true;
    accepted_ = false;
    // While held it must not hide what lies under the finger from the drop.
    setCollidersEnabled(false);
}

void DemoDraggable::onDrag(PointerEventData& data) {
    const Vec2 at = mainCameraScreenToWorld(data.position) + grab_;
    transform().setPosition({at.x, at.y, home_.z});
}

void DemoDraggable::onEndDrag(PointerEventData&) {
    dragging_ = false;
    setCollidersEnabled(true);
    if (!accepted_) transform().setPosition(home_);
}

void DemoDraggable::accept(Vec3 at) {
    accepted_ = true;
    // Takes the target's x and y but keeps the piece's own depth.
    transform().setPosition({at.x, at.y, home_.z});
}

void DemoDropTarget::onDrop(PointerEventData& data) {
    Object* dragged = data.pointerDrag.get();
    auto* piece = dragged ? dragged->get<DemoDraggable>() : nullptr;
    if (!piece) return;
    ++drops;
    piece->accept(transform().position());
    if (Object* l = lit.get()) l->setActive(true);
}

}  // namespace eng
