/*
 * Keeps the bag strip in step with the list of owned items and answers the events that add, use
 * and select them. The handlers change the list, then RefreshBagPanel clears the selection,
 * refills the slots and asks for a save. Slots hold copies of the records, so a change to the list
 * shows only after that refill. A tap on a slot comes back to the controller as a SelectItem
 * event, and a drag from it creates a visual with its own copy of the record. The selected id and
 * slot index are set and reset together.
 */
#include "game/rooms/bag_panel.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/rect_transform.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/rooms/rooms_common.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {
BagPanelCtrl* s_current = nullptr;

// The function is taken by value so that the suspended routine owns it until the next frame.
eng::Routine afterFrame(std::function<void()> fn) {
    co_await eng::nextFrame();
    fn();
}
}  // namespace

BagPanelCtrl* BagPanelCtrl::Current() {
    return s_current;
}

BagPanelCtrl::BagPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {
    // Passing this as the owner lets the destructor drop these subscriptions in one call, along
    // with the one added in created. The bound handlers hold a plain pointer, so they must not
    // outlive the controller.
    auto& bus = Vantor::VTEventManager::SP();
    using namespace std::placeholders;
    bus.AddEvent("BagAddItem", std::bind(&BagPanelCtrl::onAddItem, this, _1, _2), this);
    bus.AddEvent("UseItem", std::bind(&BagPanelCtrl::onUseItem, this, _1, _2), this);
    bus.AddEvent("SelectItem", std::bind(&BagPanelCtrl::onSelectItem, this, _1, _2), this);
    bus.AddEvent("ClearSelectItem", std::bind(&BagPanelCtrl::onClearSelectItem, this, _1, _2),
                 this);
    bus.AddEvent("E_UnSelectBagItem", std::bind(&BagPanelCtrl::UnSelectBagItem, this, _1, _2),
                 this);
    s_current = this;
}

BagPanelCtrl::~BagPanelCtrl() {
    // A view that outlives its controller must not call back into it.
    if (BagPanel* v = View()) v->CtrlDestroy();
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    // A newer controller may have taken the pointer already; only the one still registered may
    // clear it.
    if (s_current == this) s_current = nullptr;
}

// Looks for the records in order: the list taken in created, then the running game's list, then an
// empty stand-by. The stand-by is static and is cleared on each use, so an entry pushed into it by
// onAddItem does not show up in a later call.
std::vector<BagItemVo>& BagPanelCtrl::bag() {
    static std::vector<BagItemVo> none;
    if (list) return *list;
    if (JGloamGame* g = JGloamGame::Instance()) return g->GetPropVoDic();
    none.clear();
    return none;
}

void BagPanelCtrl::created() {
    BagPanel* view = View();
    if (!view) return;
    // RoomBagItem::StartDrag puts its drag visuals under this layer.
    RoomHelpUtils::ItemDragLayer = &view->object();
    mBagItemList.clear();
    // This is the address of the game's own vector, not a copy, so edits made through bag() are
    // edits to the game's list.
    list = JGloamGame::Instance() ? &JGloamGame::Instance()->GetPropVoDic() : nullptr;
    for (int i = 0; i < view->itemCount; ++i) CreateBagItem(i, false);
    RefreshBags();
    using namespace std::placeholders;
    Vantor::VTEventManager::SP().AddEvent(
        "E_SelectBagItem", std::bind(&BagPanelCtrl::SelectBagFunc, this, _1, _2), this);
}

void BagPanelCtrl::destoryed() {
    mBagItemList.clear();
    m_itemid = 0;
    m_selectIndex = -1;
}

// Gives null for an index out of range. That includes -1, the value for no selection, so callers
// can pass m_selectIndex as it is.
RoomBagItem* BagPanelCtrl::slot(int index) const {
    if (index < 0 || index >= static_cast<int>(mBagItemList.size())) return nullptr;
    return mBagItemList[static_cast<size_t>(index)].get();
}

void BagPanelCtrl::CreateBagItem(int index, bool isBottom) {
    BagPanel* view = View();
    if (!view) return;
    // Without a parentTrans the slots go directly under the panel's own object.
    eng::Object* parent = view->parentTrans.get() ? view->parentTrans.get() : &view->object();
    eng::Object* o = view->world().instantiate(view->mItem, parent);
    if (!o) return;
    auto* item = o->get<RoomBagItem>();
    if (!item) {
        eng::log::error("BagPanel: the slot template ", view->mItem, " has no RoomBagItem");
        view->world().destroyNow(*o);
        return;
    }
    // The index must equal the slot's place in mBagItemList, because a tap sends it back and
    // slot() looks it up there.
    item->m_index = index;
    item->Clear();
    mBagItemList.emplace_back(item);
    layoutSlots();
    if (isBottom) scrollToEnd();
}

void BagPanelCtrl::layoutSlots() {
    // Slots in a row, evenly spread over the strip; the row grows past it.
    BagPanel* view = View();
    if (!view) return;
    const float step = view->slotSpacing;
    for (size_t i = 0; i < mBagItemList.size(); ++i)
        if (RoomBagItem* s = mBagItemList[i].get())
            if (auto* rt = s->object().get<eng::gui::RectTransform>()) {
                // Positions count from the left edge at mid height. With a spacing of 152, slot 0
                // sits at x 76 and slot 2 at 380, and four slots make the row 608 wide.
                rt->anchorMin = rt->anchorMax = {0, 0.5f};
                rt->anchoredPosition = {step * (static_cast<float>(i) + 0.5f), 0};
            }
    if (eng::Object* parent = view->parentTrans.get())
        if (auto* rt = parent->get<eng::gui::RectTransform>())
            rt->sizeDelta.x = step * static_cast<float>(mBagItemList.size());
}

void BagPanelCtrl::scrollToEnd() {
    Vantor::VTDirector* dir = Vantor::VTDirector::SP();
    // The view may be gone by the next frame, so the routine keeps a Ref and tests it again before
    // scrolling. Without a director or its root no routine can be started, and the scroll happens
    // at once.
    eng::Ref<BagPanel> view = View();
    auto go = [view] {
        if (view && view->scrollRect) view->scrollRect->setNormalizedPosition({1, 0});
    };
    if (dir && dir->Root())
        dir->StartRoutine(afterFrame(go));
    else
        go();
}

// Gives each entry a slot, creating those that are lacking, and empties the slots after the last
// entry. With itemCount 4, six entries make six slots; when the list then falls to three, slots 4
// and 5 are destroyed and slot 3 stays, empty.
void BagPanelCtrl::RefreshBags() {
    BagPanel* view = View();
    if (!view) return;
    auto& entries = bag();
    const int n = static_cast<int>(entries.size());
    for (int i = 0; i < n; ++i) {
        if (!slot(i)) CreateBagItem(static_cast<int>(mBagItemList.size()), true);
        if (RoomBagItem* s = slot(i)) s->Init(entries[static_cast<size_t>(i)]);
    }
    for (int i = n; i < view->itemCount; ++i)
        if (RoomBagItem* s = slot(i)) s->Clear();
    const int keep = std::max(n, view->itemCount);
    if (static_cast<int>(mBagItemList.size()) > keep) {
        while (static_cast<int>(mBagItemList.size()) > keep) {
            // Slots go from the end, so the indexes of the remaining ones still match their places
            // in the list.
            if (RoomBagItem* s = mBagItemList.back().get()) view->world().destroyNow(s->object());
            mBagItemList.pop_back();
        }
        layoutSlots();
        scrollToEnd();
    }
}

void BagPanelCtrl::RefreshBagPanel() {
    // The selection must go before the refill: m_selectIndex names a slot, and after an entry is
    // erased that slot may show another item.
    rooms::fire("ClearSelectItem");
    RefreshBags();
    rooms::fire("E_SaveData");
}

BagItemVo* BagPanelCtrl::TryGetBagItem(int id) {
    for (auto& e : bag())
        if (e.ID == id) return &e;
    return nullptr;
}

// Tells whether itemId is both owned and the selected item. With isDelect it also takes one from
// the pile; without it, the call is a plain question and changes nothing.
bool BagPanelCtrl::onRoomUseItem(int itemId, bool isDelect) {
    BagItemVo* entry = TryGetBagItem(itemId);
    if (!entry) return false;
    if (itemId != m_itemid || !isDelect) return itemId == m_itemid;
    auto& entries = bag();
    if (entry->NumPile <= 1)
        entries.erase(entries.begin() + (entry - entries.data()));
    else
        entry->NumPile -= 1;
    // This resets m_itemid, so the comparison with the selected item has to come before it.
    RefreshBagPanel();
    return true;
}

void BagPanelCtrl::writePmSave() {
    if (JGloamGame* g = JGloamGame::Instance())
        if (g->mJPMSaveManager()) g->mJPMSaveManager()->WritePmDataToFile();
}

// Argument 0 is the item id. An owned item gets a bigger pile, while a new one is cloned from the
// item table with a pile of 1. An id that the table does not know ends the call with no refresh
// and no save.
void BagPanelCtrl::onAddItem(const std::string&, const Vantor::VTEventArgs& args) {
    const int id = args.GetInt(0);
    auto& entries = bag();
    BagItemVo* entry = TryGetBagItem(id);
    if (entry) {
        entry->NumPile += 1;
    } else {
        const BagItemVo* row = rooms::itemRow(id);
        if (!row) return;
        entries.push_back(row->Clone());
        entries.back().NumPile = 1;
        entry = &entries.back();
    }
    if (entry->IsCanCombine) {
        const BagItemVo copy = *entry;  // the combination may move the list
        combineItem(copy);
    }
    RefreshBagPanel();
    writePmSave();
}

// The first loop checks every ingredient before the second takes any, so a recipe that falls short
// costs nothing. An ingredient without a count needs one: Items {5, 8} with ItemNums {2} asks for
// two of item 5 and one of item 8. The product arrives through BagAddItem, so it can in turn
// complete another recipe.
void BagPanelCtrl::combineItem(const BagItemVo& entry) {
    const BagItemCombineVo* recipe = rooms::recipeRow(entry.CombineItemID);
    if (!recipe) return;
    for (size_t j = 0; j < recipe->Items.size(); ++j) {
        const BagItemVo* have = TryGetBagItem(recipe->Items[j]);
        const int need = j < recipe->ItemNums.size() ? recipe->ItemNums[j] : 1;
        if (!have || have->NumPile < need) return;
    }
    for (size_t j = 0; j < recipe->Items.size(); ++j) {
        const int need = j < recipe->ItemNums.size() ? recipe->ItemNums[j] : 1;
        rooms::fire("UseItem", {recipe->Items[j], true, need});
    }
    rooms::fire("BagAddItem", {recipe->ItemID});
}

// Arguments are the id, whether to really take the item, and how many. Left out, the second counts
// as yes and the third as 1; a false second argument ends the call before anything is touched or
// saved.
void BagPanelCtrl::onUseItem(const std::string&, const Vantor::VTEventArgs& args) {
    if (args.Length() > 1 && !args.GetBool(1)) return;
    const int id = args.GetInt(0);
    if (BagItemVo* entry = TryGetBagItem(id)) {
        entry->NumPile -= args.Length() > 2 ? args.GetInt(2) : 1;
        if (entry->NumPile <= 0) {
            auto& entries = bag();
            // The entry points into the vector, so its distance from data() is its index. The
            // pointer must not be used after the erase.
            entries.erase(entries.begin() + (entry - entries.data()));
        }
        RefreshBagPanel();
    }
    writePmSave();
}

void BagPanelCtrl::onSelectItem(const std::string&, const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0);
    const int id = args.GetInt(1);
    if (RoomBagItem* selected = slot(m_selectIndex)) {
        // A second tap on the selected slot switches it off and ends here. A tap on another slot
        // unlights the old one and goes on to the new.
        const bool same = m_selectIndex == index;
        selected->Select(false);
        if (same) {
            m_itemid = 0;
            m_selectIndex = -1;
            return;
        }
    }
    RoomBagItem* tapped = slot(index);
    if (!tapped || !tapped->Vo()) return;
    rooms::fire("E_ShowDJFeature", {Vantor::VTBox::Of(*tapped->Vo()), true});
    tapped->Select(true);
    m_selectIndex = index;
    m_itemid = id;
}

void BagPanelCtrl::onClearSelectItem(const std::string&, const Vantor::VTEventArgs&) {
    // Unlike UnSelectBagItem, this resets the id and index even when the selected slot no longer
    // exists.
    if (RoomBagItem* s = slot(m_selectIndex)) s->ClearSelect();
    m_itemid = 0;
    m_selectIndex = -1;
}

void BagPanelCtrl::UnSelectBagItem(const std::string&, const Vantor::VTEventArgs&) {
    if (RoomBagItem* s = slot(m_selectIndex)) {
        s->Select(false);
        m_itemid = 0;
        m_selectIndex = -1;
    }
}

// Turns an item id into a slot index and sends it on as a tap would. Empty slots report id 0, so 0
// is ruled out or it would match the first empty one.
void BagPanelCtrl::SelectBagFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int id = args.GetInt(0);
    for (auto& r : mBagItemList)
        if (RoomBagItem* s = r.get(); s && s->ID() == id && id != 0) {
            rooms::fire("SelectItem", {s->m_index, id});
            return;
        }
}

// ---- RoomBagItem ----

void RoomBagItem::awake() {
    if (!DragC) DragC = object().get<MSDragComponent>();
}

void RoomBagItem::Init(const BagItemVo& record) {
    // The record has to be stored before PileNum runs, since ID() reads it.
    m_Vo = record;
    m_hasVo = true;
    if (auto* img = m_Image.get()) {
        img->object().setActive(true);
        img->sprite = ItemIcons::GetSprite(record.IconUrl);
    }
    if (auto* b = mHCImg.get()) b->setActive(record.IsShowHCIcon);
    PileNum(record.NumPile);
    if (auto* d = DragC.get()) d->IsCanDrag = true;
}

void RoomBagItem::Clear() {
    m_hasVo = false;
    m_Vo = BagItemVo{};
    m_IsSelect = false;
    m_PileNum = 0;
    if (auto* f = m_SelectImage.get()) f->setActive(false);
    if (auto* t = m_NumTxt.get()) {
        t->text.clear();
        t->object().setActive(false);
    }
    if (auto* img = m_Image.get()) img->object().setActive(false);
    if (auto* b = mHCImg.get()) b->setActive(false);
    if (auto* d = DragC.get()) {
        d->IsCanDrag = false;
        d->isDraging = false;
    }
}

void RoomBagItem::PileNum(int value) {
    m_PileNum = value;
    if (value <= 0) {
        rooms::fire("UseItem", {ID()});
        return;
    }
    if (auto* t = m_NumTxt.get()) {
        // A single item shows no number; the label appears from a pile of two.
        t->object().setActive(value > 1);
        t->text = std::to_string(value);
    }
}

void RoomBagItem::Select(bool value) {
    if (!m_hasVo) {
        if (auto* f = m_SelectImage.get()) f->setActive(false);
        return;
    }
    // Only switching on opens the item's dialog, and only for a DialogID above 0; unselecting is
    // silent.
    if (value && m_Vo.DialogID > 0) rooms::fire("E_ShowDialog", {m_Vo.DialogID});
    if (auto* f = m_SelectImage.get()) f->setActive(value);
    m_IsSelect = value;
}

void RoomBagItem::ClearSelect() {
    if (!m_hasVo) return;
    if (auto* f = m_SelectImage.get()) f->setActive(false);
    m_IsSelect = false;
}

void RoomBagItem::onPointerClick(eng::PointerEventData&) {
    // A click that arrives while the drag flag is still set belongs to the drag, so it is
    // swallowed and must not select the slot.
    if (auto* d = DragC.get(); d && d->isDraging) {
        d->isDraging = false;
        return;
    }
    if (!m_hasVo) {
        if (auto* f = m_SelectImage.get()) f->setActive(false);
        return;
    }
    rooms::fire("SelectItem", {m_index, ID()});
}

// An empty slot or a failed instantiate returns the info without an entry, and
// DragComponent::startDrag tests valid() before passing it on.
DragDataInfo RoomBagItem::StartDrag() {
    DragDataInfo info;
    if (!m_hasVo) return info;
    const std::string path = m_Vo.CustomPrefab.empty() ? DefaultDragItem : m_Vo.CustomPrefab;
    eng::Object* layer = RoomHelpUtils::ItemDragLayer.get();
    eng::Object* o = world().instantiate(path, layer);
    if (!o) return info;
    auto* entry = o->get<KLItemDragEntry>();
    // A prefab does not need to carry the entry component; it is added when lacking.
    if (!entry) entry = o->add<KLItemDragEntry>();
    entry->BeginDrag(m_Vo);
    if (auto* trig = o->get<KLItemDragTriggerBase>()) trig->SetItem(m_Vo);
    info.DragEntry = entry;
    info.itemData = std::make_shared<KLItemDragDataObject>();
    // The drag keeps its own copy of the record, so the drop still knows the item if the slot is
    // refilled meanwhile.
    info.itemData->Vo = m_Vo;
    rooms::fire("BagDragItem", {this});
    return info;
}

}  // namespace Tesk
