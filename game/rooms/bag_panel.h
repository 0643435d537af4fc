// The bag: a strip of item slots beside every level scene. Its content is
// the live bag list of the progress save; every change is saved at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/text.h"
#include "engine/input/event_handlers.h"
#include "game/flow/game_records.h"
#include "game/rooms/drag.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

// Declares the bag strip as a view with its layout settings, a controller for the bag's events and
// selection, and a component for each slot. The controller reaches the records through a pointer
// to the game's live list, while a slot keeps a copy of the record it shows. Slots report taps by
// event and offer drags through IDrag, so they hold no pointer to the controller.
class RoomBagItem;

class BagPanel : public Vantor::VTUIBaseView {
public:
    // The number of slots shown even when fewer items are owned; more items make the strip grow
    // beyond it.
    int itemCount = 4;
    std::string mItem = "UI/RoomBagItem";  // the slot template
    eng::Ref<eng::Object> parentTrans;
    eng::Ref<eng::gui::ScrollView> scrollRect;
    float slotSpacing = 152;  // canvas units from one slot's centre to the next
};

class BagPanelCtrl : public Vantor::VTUICtrlTemplate<BagPanel> {
public:
    explicit BagPanelCtrl(Vantor::VTUIVo vo);
    ~BagPanelCtrl() override;

    // The selected item's id, 0 for none. It changes together with m_selectIndex, whose value for
    // none is -1.
    int m_itemid = 0;
    int m_selectIndex = -1;
    // Not owned. It stays null when no game was running in created, and bag() then looks for the
    // game again.
    std::vector<BagItemVo>* list = nullptr;
    std::vector<eng::Ref<RoomBagItem>> mBagItemList;

    void created() override;
    void destoryed() override;
    void CreateBagItem(int index, bool isBottom);
    void RefreshBags();
    void RefreshBagPanel();
    BagItemVo* TryGetBagItem(int id);
    bool onRoomUseItem(int itemId, bool isDelect);

    void onAddItem(const std::string& tag, const Vantor::VTEventArgs& args);
    void onUseItem(const std::string& tag, const Vantor::VTEventArgs& args);
    void onSelectItem(const std::string& tag, const Vantor::VTEventArgs& args);
    void onClearSelectItem(const std::string& tag, const Vantor::VTEventArgs& args);
    void UnSelectBagItem(const std::string& tag, const Vantor::VTEventArgs& args);
    void SelectBagFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    // The controller of the bag panel registered with the manager, or null.
    static BagPanelCtrl* Current();

private:
    void combineItem(const BagItemVo& entry);
    void scrollToEnd();
    void layoutSlots();
    void writePmSave();
    RoomBagItem* slot(int index) const;
    std::vector<BagItemVo>& bag();
};

class RoomBagItem : public eng::Component, public IDrag, public eng::PointerClickHandler {
public:
    static constexpr const char* DefaultDragItem = "DragItem";

    eng::Ref<eng::gui::Image> m_Image;
    eng::Ref<eng::Object> mHCImg;
    eng::Ref<eng::gui::Text> m_NumTxt;
    eng::Ref<eng::Object> m_SelectImage;
    eng::Ref<MSDragComponent> DragC;
    // The slot's place in the controller's mBagItemList.
    int m_index = 0;

    int ID() const { return m_hasVo ? m_Vo.ID : 0; }
    const BagItemVo* Vo() const { return m_hasVo ? &m_Vo : nullptr; }
    bool Select() const { return m_IsSelect; }
    void Select(bool value);
    int PileNum() const { return m_PileNum; }
    void PileNum(int value);

    void Init(const BagItemVo& record);
    void Clear();
    void ClearSelect();

    void onPointerClick(eng::PointerEventData& data) override;
    DragDataInfo StartDrag() override;

protected:
    void awake() override;

private:
    BagItemVo m_Vo;
    // While false, m_Vo is only a blank record; ID() then gives 0 and Vo() null.
    bool m_hasVo = false;
    int m_PileNum = 0;
    bool m_IsSelect = false;
};

}  // namespace Tesk
