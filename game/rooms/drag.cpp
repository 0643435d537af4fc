/*
 * Carries bag items and loose scene objects from a drag source to a drop target. A source packs
 * its visual and data into a DragDataInfo and hands it to DragManager, whose loop moves the visual
 * with the primary pointer and, on release, lets the DropComponent under the pointer judge and
 * take the drop. The visual hears the outcome last and destroys itself. The bag slot also decides
 * whether a gesture pulls an item out or is passed to whatever lies behind, and masks switch the
 * bag targets below them on and off.
 */
#include "game/rooms/drag.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/scroll_view.h"
#include "engine/input/event_system.h"
#include "engine/input/execute_events.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/director/vt_director.h"
#include "framework/schedule/vt_schedule.h"
#include "game/hints/game_ui.h"
#include "game/rooms/rooms_common.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

namespace {
bool nameIn(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

// ---- DragManager ----

DragManager& DragManager::SP() {
    static DragManager mgr;
    return mgr;
}

// Until the loop is scheduled, StartDrag only stores the drag: nothing moves the visual or looks
// for a target.
void DragManager::Init() {
    Vantor::VTSchedule::SP().AddScheduleEntry(
        Vantor::VTLoopHandler::Bind<&DragManager::_onLoop>(this), this, false);
    inited_ = true;
}

void DragManager::StartDrag(DragDataInfo info) {
    // An invalid info leaves a running drag untouched.
    if (!info.valid()) return;
    // One drag at a time: a new start replaces the active one.
    if (m_DragDataInfo && m_DragDataInfo->DragEntry.get() != info.DragEntry.get()) {
        // The replaced visual gets ForceDestroy, not OnDrop, so no drop is reported for it.
        // Restarting with the same visual only swaps the data.
        if (auto* e = m_DragDataInfo->DragEntry.get()) e->ForceDestroy();
    }
    m_DragDataInfo = std::make_unique<DragDataInfo>(std::move(info));
}

void DragManager::ForceDestroy() {
    if (!m_DragDataInfo) return;
    // Moved out first, so the manager already holds no drag while the visual's ForceDestroy runs.
    auto info = std::move(m_DragDataInfo);
    if (auto* e = info->DragEntry.get()) e->ForceDestroy();
}

void DragManager::_onLoop(float /*dt*/) {
    if (!m_DragDataInfo) return;
    // The visual was destroyed elsewhere: the drag ends without asking a target.
    if (!m_DragDataInfo->DragEntry.get()) {
        m_DragDataInfo.reset();
        return;
    }
    eng::Input* input = eng::Input::current();
    if (!input) return;
    // The first finger, or the mouse on a desktop, ends the drag by lifting.
    const eng::Touch* finger = input->primaryPointer();
    // Without a pointer the drag is kept and tried again on the next tick.
    if (!finger) return;
    if (finger->released()) {
        // FindDropGo works on a reference into m_DragDataInfo, so the data is released only after
        // it returns.
        FindDropGo(finger->fingerId);
        m_DragDataInfo.reset();
        return;
    }
    m_DragDataInfo->DragEntry->MovePosition(eng::render::Camera::main(), finger->position);
}

// Needs an active drag, since it dereferences m_DragDataInfo unchecked. The target's OnDrop runs
// before the visual's, which destroys the visual. With no module, hit or willing target, the
// visual is still told, with accepted false, so it can clean up.
bool DragManager::FindDropGo(int fingerId) {
    DragDataInfo& info = *m_DragDataInfo;
    bool accepted = false;
    Vantor::VTDirector* dir = Vantor::VTDirector::SP();
    Vantor::VTInputModule* module = dir ? dir->VTInputModule() : nullptr;
    eng::PointerEventData* data = module ? module->GetCurPointerData(fingerId) : nullptr;
    if (data && data->pointerCurrentRaycast.isValid()) {
        eng::Object* hit = data->pointerCurrentRaycast.object.get();
        // Only the hit object itself is asked, not its parents, so the DropComponent must sit on
        // the object that catches the ray.
        if (auto* drop = hit->get<DropComponent>(); drop && drop->DropJudge(info)) {
            drop->OnDrop(info);
            accepted = true;
        }
    }
    if (auto* e = info.DragEntry.get()) e->OnDrop(accepted, info);
    return accepted;
}

// ---- sources and visuals ----

void DragComponent::startDrag() {
    auto* source = dynamic_cast<IDrag*>(object().get<eng::Component>());
    // The scan stops at the first component that implements IDrag; further ones are ignored.
    for (size_t i = 0; !source && i < object().componentCount(); ++i)
        source = dynamic_cast<IDrag*>(object().component(i));
    if (!source) return;
    DragDataInfo info = source->StartDrag();
    if (info.valid()) DragManager::SP().StartDrag(std::move(info));
}

void UIDragEntry::MovePosition(eng::render::Camera* /*camera*/, eng::Vec2 screen) {
    auto* rt = object().get<eng::gui::RectTransform>();
    eng::Object* parent = object().parent();
    auto* prt = parent ? parent->get<eng::gui::RectTransform>() : nullptr;
    auto* canvas = object().getInParent<eng::gui::Canvas>();
    if (!rt || !prt || !canvas) return;
    // A scale of zero or less falls back to 1, which avoids dividing by zero.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const eng::Vec2 size = eng::screen::size();
    // Screen y is flipped and pixels become canvas units: on a 1920 x 1080 screen at scale 1.5,
    // the point (300, 180) becomes (200, 600).
    const eng::Vec2 canvasPoint{screen.x / scale, (size.y - screen.y) / scale};
    const eng::Rect pr = prt->canvasRect();
    // Both anchors go to the parent's {0, 0} corner, so the position is an offset from there: with
    // the parent at (50, 100), canvas point (200, 600) gives (150, 500).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {canvasPoint.x - pr.x, canvasPoint.y - pr.y};
}

void KLItemDragEntry::BeginDrag(const BagItemVo& data) {
    auto* img = object().get<eng::gui::Image>();
    if (!img) img = object().getInChildren<eng::gui::Image>(true);
    if (!img) return;
    img->sprite = ItemIcons::GetSprite(data.IconUrl);
    // Without a sprite there is no native size to take, so the image keeps its own.
    if (img->sprite) img->setNativeSize();
}

void KLItemDragEntry::OnDrop(bool /*isDrop*/, DragDataInfo& info) {
    // Fired on refused drops as well as accepted ones, so a listener cannot read acceptance from
    // it. ForceDestroy does not fire it.
    if (info.itemData) rooms::fire("UseItem", {info.itemData->Vo.ID, info.itemData->IsDelete});
    world().destroy(object());
}

void KLItemDragEntry::ForceDestroy() {
    world().destroy(object());
}

void JDragEntry::MovePosition(eng::render::Camera* camera, eng::Vec2 screen) {
    if (!camera) return;
    const eng::Vec2 w = camera->screenToWorld(screen);
    transform().setPosition({w.x + 0.01f, w.y, 0});
}

void JDragEntry::OnDrop(bool isDrop, DragDataInfo& info) {
    // StartObjectDrag hid the source object. A refused drop shows it again; after an accepted one
    // it stays hidden.
    if (!isDrop)
        if (eng::Object* o = info.objectData.get()) o->setActive(true);
    world().destroy(object());
}

void JDragEntry::ForceDestroy() {
    world().destroy(object());
}

// ---- targets ----

bool KLItemDropComponent::DropJudge(DragDataInfo& info) {
    // Drags begun by StartObjectDrag carry no itemData and are refused here; JDropCom is the
    // target for those.
    if (!gameMask || !info.itemData) return false;
    return nameIn(object().name(), info.itemData->Vo.UseTarget);
}

void KLItemDropComponent::OnDrop(DragDataInfo& info) {
    OnDropHandle.Invoke(info);
}

bool JDropCom::DropJudge(DragDataInfo& info) {
    // Takes only JDragEntry visuals. The target names come from the item's row, so an id without a
    // row is refused.
    auto* entry = dynamic_cast<JDragEntry*>(info.DragEntry.get());
    if (!entry) return false;
    const BagItemVo* row = rooms::itemRow(entry->ItemID);
    return row && nameIn(object().name(), row->UseTarget);
}

void JDropCom::OnDrop(DragDataInfo& info) {
    dropCallBack.Invoke(info);
}

// ---- the bag slot's drag component ----

eng::Object* MSDragComponent::passTarget(eng::PointerEventData& data) const {
    // The first object under the pointer, past the slot, that takes drags.
    auto* es = eng::EventSystem::current();
    if (!es) return nullptr;
    std::vector<eng::RaycastResult> hits;
    es->raycastAll(data, hits);
    for (auto& h : hits) {
        eng::Object* o = h.object.get();
        if (!o || o == &object() || o->isChildOf(object())) continue;
        eng::Object* t = eng::events::getEventHandler<eng::BeginDragHandler>(o);
        // The handler found for a hit can be this slot, and forwarding the drag to itself would
        // recurse.
        if (t && t != &object()) return t;
    }
    return nullptr;
}

void MSDragComponent::onBeginDrag(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    isDraging = true;
    m_OffsetNum = data.position.x;
    // The bag is a strip along the bottom: pulling up takes the item out, a
    // sideways swipe scrolls the list.
    const eng::Vec2 d = data.position - data.pressPosition;
    // From a press at (100, 50), moving to (110, 80) takes the item, as 30 >= 10, while (140, 60)
    // scrolls, as 10 < 40. A tie or a downward pull also takes the item; with IsCanDrag off the
    // gesture is always passed on.
    itemDrag_ = IsCanDrag && std::abs(d.y) >= std::abs(d.x);
    if (itemDrag_) {
        startDrag();
        return;
    }
    // Chosen once per gesture, so begin, drag and end reach the same object even when the pointer
    // leaves it.
    passed_ = passTarget(data);
    eng::events::execute<eng::BeginDragHandler>(
        passed_.get(), [&](eng::BeginDragHandler& h) { h.onBeginDrag(data); });
}

void MSDragComponent::onDrag(eng::PointerEventData& data) {
    // During an item drag there is nothing to forward: DragManager's loop moves the visual.
    if (data.button != eng::PointerButton::Left || itemDrag_) return;
    eng::events::execute<eng::DragHandler>(passed_.get(),
                                           [&](eng::DragHandler& h) { h.onDrag(data); });
}

void MSDragComponent::onEndDrag(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    isDraging = false;
    if (!itemDrag_)
        eng::events::execute<eng::EndDragHandler>(
            passed_.get(), [&](eng::EndDragHandler& h) { h.onEndDrag(data); });
    // Cleared only after the end event has been forwarded, since that call still needs the target.
    passed_ = nullptr;
    itemDrag_ = false;
}

void RoomScrollDrag::onBeginDrag(eng::PointerEventData& data) {
    if (auto* s = object().get<eng::gui::ScrollView>()) s->beginDrag(data.position);
}
void RoomScrollDrag::onDrag(eng::PointerEventData& data) {
    if (auto* s = object().get<eng::gui::ScrollView>()) s->drag(data.position);
}
void RoomScrollDrag::onEndDrag(eng::PointerEventData& /*data*/) {
    if (auto* s = object().get<eng::gui::ScrollView>()) s->endDrag();
}

// ---- trigger animation of a dragged item ----

bool KLItemDragTriggerAnimate::matches(const eng::Object& other) const {
    // Without an item row or a trigger list nothing matches, so neither animation plays.
    return m_BagItemVo && m_BagItemVo->Triggers && nameIn(other.name(), *m_BagItemVo->Triggers);
}

void KLItemDragTriggerAnimate::play(const std::string& state) {
    auto* anim = object().get<eng::Animator>();
    if (anim && !state.empty()) anim->play(state);
}

void KLItemDragTriggerAnimate::TriggerEnter(eng::Object& other) {
    if (!matches(other)) return;
    // Counts overlapping triggers: entering A plays the enter state, entering B as well does not,
    // leaving A leaves one, and leaving B plays the exit state.
    if (++m_Count == 1) play(EnterAnimateName);
}

void KLItemDragTriggerAnimate::TriggerExit(eng::Object& other) {
    // An exit without a counted enter is ignored; a negative count would keep the next enter from
    // reaching 1.
    if (!matches(other) || m_Count <= 0) return;
    if (--m_Count == 0) play(ExitAnimateName);
}

void KLItemDragTriggerAnimate::onTriggerEnter2D(eng::Collider2D& other) {
    TriggerEnter(other.object());
}
void KLItemDragTriggerAnimate::onTriggerExit2D(eng::Collider2D& other) {
    TriggerExit(other.object());
}

// ---- masks ----

void GameMask::Close() {
    isRayCast = false;
    SetGameMask(false);
}
void GameMask::Show() {
    isRayCast = true;
    SetGameMask(true);
}
// Paired with onDisable, so the controller is given this pointer on enabling and told to drop it
// on disabling.
void GameMask::onEnable() {
    GameUICloseBtnCtrl::SP().Add(this);
}
void GameMask::onDisable() {
    GameUICloseBtnCtrl::SP().Remove(this);
}
void GameMask::SetGameMask(bool value) {
    for (auto* m : object().getAllInChildren<KLItemDropComponent>(true)) m->SetGameMask(value);
}

// ---- loose scene objects ----

JTriggerListener* JTriggerListener::Get(eng::Object& object) {
    // Reuses the listener already on the object, so several subscribers share one component.
    if (auto* l = object.get<JTriggerListener>()) return l;
    return object.add<JTriggerListener>();
}

void JTriggerListener::ListenBeginDrag(eng::Object& object, const std::shared_ptr<bool>& alive,
                                       std::function<void(eng::PointerEventData&)> begin) {
    // The subscription is not removed when its owner goes; it falls silent once the last
    // shared_ptr to the token is dropped. begin usually captures the owner, so calling it after
    // that would use a dead pointer.
    std::weak_ptr<bool> live = alive;
    Get(object)->OnBeginDrag.AddListener(
        [live, begin = std::move(begin)](eng::Object*, eng::PointerEventData& d) {
            if (!live.expired()) begin(d);
        });
}

bool StartObjectDrag(eng::Object& source, int itemId, eng::PointerEventData& data,
                     const std::function<void(eng::render::SpriteRenderer&)>& dress,
                     std::shared_ptr<void> otherData) {
    eng::World* world = source.world();
    eng::Object* visual = world ? world->instantiate("Prefabs/sprite_drag") : nullptr;
    // On failure the source has not been touched and stays visible.
    if (!visual) return false;
    if (auto* sr = visual->get<eng::render::SpriteRenderer>()) dress(*sr);
    auto* entry = visual->get<JDragEntry>();
    if (!entry) entry = visual->add<JDragEntry>();
    entry->ItemID = itemId;
    // Placed before the drag starts, so the visual does not wait for the manager's next tick to
    // reach the pointer.
    entry->MovePosition(eng::render::Camera::main(), data.position);
    DragDataInfo info;
    info.DragEntry = entry;
    info.otherData = std::move(otherData);
    // Lets JDragEntry::OnDrop show the source again after a refused drop.
    info.objectData = &source;
    DragManager::SP().StartDrag(std::move(info));
    source.setActive(false);
    return true;
}

void JObjectDragSource::awake() {
    JTriggerListener::ListenBeginDrag(object(), alive_,
                                      [this](eng::PointerEventData& d) { onBeginDrag(d); });
}

void JObjectDragSource::onDestroy() {
    // Expires the token given to ListenBeginDrag, so the listener stops calling into this
    // component.
    alive_.reset();
}

void JDropItem::awake() {
    // The base call subscribes to the drag. The JDropCom added after it makes the item a drop
    // target for other items too.
    JObjectDragSource::awake();
    if (!object().get<JDropCom>()) object().add<JDropCom>();
}

void JDropItem::onBeginDrag(eng::PointerEventData& data) {
    const BagItemVo* row = rooms::itemRow(ItemID);
    // An id without a row starts no drag, and the object stays where it is.
    if (!row) return;
    // Capturing row is enough because StartObjectDrag calls this before it returns. Adding 100 to
    // the order keeps the prefab's own value as the base: 5 becomes 105.
    StartObjectDrag(object(), ItemID, data, [row](eng::render::SpriteRenderer& sr) {
        sr.sprite = ItemIcons::GetSprite(row->IconUrl);
        sr.sortingOrder += 100;
    });
}

}  // namespace Tesk
