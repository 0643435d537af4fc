#include "game/rooms/rooms_types.h"

#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "game/rooms/bag_panel.h"
#include "game/rooms/drag.h"
#include "game/rooms/props_feature.h"
#include "game/rooms/room_actions.h"
#include "game/rooms/rooms_test_boot.h"

namespace Tesk {

void registerRoomsTypes() {
    using eng::Types;
    Types::add<BagPanel>("BagPanel")
        .field("itemCount", &BagPanel::itemCount)
        .field("mItem", &BagPanel::mItem)
        .field("parentTrans", &BagPanel::parentTrans)
        .field("scrollRect", &BagPanel::scrollRect)
        .field("slotSpacing", &BagPanel::slotSpacing);
    Types::add<RoomBagItem>("RoomBagItem")
        .field("m_Image", &RoomBagItem::m_Image)
        .field("mHCImg", &RoomBagItem::mHCImg)
        .field("m_NumTxt", &RoomBagItem::m_NumTxt)
        .field("m_SelectImage", &RoomBagItem::m_SelectImage)
        .field("DragC", &RoomBagItem::DragC);
    Types::add<MSDragComponent>("MSDragComponent")
        .field("m_Threshold", &MSDragComponent::m_Threshold);
    Types::add<RoomScrollDrag>("RoomScrollDrag");
    Types::add<KLItemDragEntry>("KLItemDragEntry");
    Types::add<JDragEntry>("JDragEntry").field("ItemID", &JDragEntry::ItemID);
    Types::add<KLItemDropComponent>("KLItemDropComponent")
        .field("RaycasetValid", &KLItemDropComponent::RaycasetValid)
        .field("gameMask", &KLItemDropComponent::gameMask);
    Types::add<JDropCom>("JDropCom").field("RaycasetValid", &JDropCom::RaycasetValid);
    Types::add<KLItemDragTriggerAnimate>("KLItemDragTriggerAnimate")
        .field("EnterAnimateName", &KLItemDragTriggerAnimate::EnterAnimateName)
        .field("ExitAnimateName", &KLItemDragTriggerAnimate::ExitAnimateName);
    Types::add<GameMask>("GameMask").field("isRayCast", &GameMask::isRayCast);
    Types::add<JTriggerListener>("JTriggerListener")
        .field("RaycasetValid", &JTriggerListener::RaycasetValid);
    Types::add<JDropItem>("JDropItem").field("ItemID", &JDropItem::ItemID);
    Types::add<JPropsFeatureCom>("JPropsFeatureCom");
    Types::add<SendEnableCom>("SendEnableCom");
    Types::add<ResponseEnableCom>("ResponseEnableCom");
    Types::add<RoomsTestBoot>("RoomsTestBoot");

    registerRoomActions();
    eng::FsmActions::add<JFeatureScaling>("JFeatureScaling")
        .param("isPlayForward", &JFeatureScaling::isPlayForward)
        .param("Event", &JFeatureScaling::Event);

    JPropsFeatureManager::InstallHooks();
}

}  // namespace Tesk
