/*
 * Ties the room code to the engine and the game flow through one entry function,
 * registerRoomsTypes. It registers component classes and an action under text names, with the
 * members that can be set by name, and adds a replay check on the bag. It also hands over a launch
 * step. The check and the step are only stored here; their bodies run later, so they look up the
 * game root, the bag and the UI manager at that time.
 */
#include "game/rooms/rooms_types.h"

#include <memory>

#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/conditions.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/launch.h"
#include "game/rooms/bag_panel.h"
#include "game/rooms/drag.h"
#include "game/rooms/j_sprite_digits.h"
#include "game/rooms/props_feature.h"
#include "game/rooms/room_actions.h"
#include "game/rooms/rooms_test_boot.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {

// Replay checks on the bag: {"id": 103, "count": 1} (count 0: not held), or
// {"entries": 1} for the number of entries.
void addReplayConditions() {
    // The outer function reads the arguments once and the returned one captures plain ints, so it
    // holds no reference to the JSON. On bad arguments the reason is left in `error` and an empty
    // condition is returned.
    eng::replay_conditions::add(
        "bagHas", [](const eng::Json& a, std::string& error) -> eng::Condition {
            if (!a.contains("id") && !a.contains("entries")) {
                error = "needs \"id\" (and \"count\") or \"entries\"";
                return {};
            }
            using eng::replay_conditions::intArg;
            // With the defaults, {"id": 103} asks for exactly one of item 103, and entries = -1
            // means the entry count was not asked for.
            const int id = intArg(a, "id", 0, error), count = intArg(a, "count", 1, error),
                      entries = intArg(a, "entries", -1, error);
            if (!error.empty()) return {};
            return [id, count, entries](eng::World&) -> eng::ConditionResult {
                JGloamGame* g = JGloamGame::Instance();
                if (!g) return {false, "no game root"};
                const auto& bag = g->GetPropVoDic();
                // An entry count takes precedence over an id when both are given. Zero is a real
                // request here: {"entries": 0} passes on an empty bag.
                if (entries >= 0)
                    return {static_cast<int>(bag.size()) == entries,
                            "the bag holds " + std::to_string(bag.size()) + " entries"};
                // Stays 0 when no entry has the id, which is how count 0 means "not held". The
                // comparison is exact, so a pile of 2 fails a count of 1.
                int held = 0;
                for (const auto& e : bag)
                    if (e.ID == id) held = e.NumPile;
                return {held == count,
                        "item " + std::to_string(id) + " held " + std::to_string(held)};
            };
        });
}

// The start-up builds the bag's controller and starts the drag loop; the flow
// layer cannot name these, so it runs them through its drag step. The
// controller lives in a static made after the event manager, so it is gone
// before that manager at exit (its destructor unsubscribes).
void installLaunchSteps() {
    Launch::initDragManager = [] {
        DragManager::SP().Init();
        // The static keeps the controller alive after this step returns; the UI manager is only
        // given its raw pointer.
        static std::unique_ptr<BagPanelCtrl> bag;
        auto& ui = Vantor::VTUIMananger::SP();
        // A repeated run stops here, so a controller that is already registered is not replaced
        // and destroyed while the UI manager still points to it.
        if (ui.GetUICtrl(Vantor::KLUIConfig::BagPanel)) return;
        // Without a config entry for the panel no controller is made, and a later run of the step
        // tries again.
        if (const Vantor::VTUIVo* vo = Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::BagPanel)) {
            bag = std::make_unique<BagPanelCtrl>(*vo);
            ui.RegisterUICtrl(Vantor::KLUIConfig::BagPanel, bag.get());
        }
    };
}

}  // namespace

void registerRoomsTypes() {
    addReplayConditions();
    using eng::Types;
    // The quoted names are plain strings: renaming a member in C++ does not rename it here, and
    // whatever refers to it by text keeps needing the old spelling.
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
    // ItemID is declared in JObjectDragSource, so this member pointer has the base class's type,
    // and field() has to accept that.
    Types::add<JDropItem>("JDropItem").field("ItemID", &JDropItem::ItemID);
    Types::add<JSpriteDigits>("JSpriteDigits")
        .field("digits", &JSpriteDigits::digits)
        .field("slots", &JSpriteDigits::slots);
    Types::add<JPropsFeatureCom>("JPropsFeatureCom");
    Types::add<SendEnableCom>("SendEnableCom");
    Types::add<ResponseEnableCom>("ResponseEnableCom");
    Types::add<RoomsTestBoot>("RoomsTestBoot");

    registerRoomActions();
    // These two members are also the ones JFeatureScaling's copy constructor copies by hand. A new
    // parameter has to be added in both places, or copies of the action lose its value.
    eng::FsmActions::add<JFeatureScaling>("JFeatureScaling")
        .param("isPlayForward", &JFeatureScaling::isPlayForward)
        .param("Event", &JFeatureScaling::Event);

    JPropsFeatureManager::InstallHooks();
    installLaunchSteps();
}

}  // namespace Tesk
