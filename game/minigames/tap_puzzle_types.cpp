/*
 * Registers the component types of the tap puzzles with the engine's type table under text names,
 * lists the members reachable by name, and then adds the replay checks for these puzzles. It
 * creates no components itself.
 */
#include "game/minigames/tap_puzzle_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/minigames/ballhole/ball_hole_addtion.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"
#include "game/minigames/choice/j_combin_item.h"
#include "game/minigames/choice/j_exchange_item.h"
#include "game/minigames/choice/j_turn_brand.h"
#include "game/minigames/core/i_addtion.h"
#include "game/minigames/luban/j_luban_lock.h"
#include "game/minigames/pointline/j_point_line.h"
#include "game/minigames/switches/j_chain_drive.h"

namespace Tesk {

// The compiler checks each member pointer but not the text beside it, so a misspelt key still
// builds. When a member is renamed, its key stays as it was unless it is edited too.
void registerTapPuzzleTypes() {
    using eng::Types;
    Types::add<JTurnBrandItem>("JTurnBrandItem")
        .field("tbType", &JTurnBrandItem::tbType)
        .field("turnBrand", &JTurnBrandItem::turnBrand)
        .field("audioName", &JTurnBrandItem::audioName);
    // A type without listed fields still needs its entry to be known by name.
    Types::add<JTurnBrandManager>("JTurnBrandManager");
    Types::add<JChooseItem_HighLight>("JChooseItem_HighLight")
        .field("liminance", &JChooseItem_HighLight::liminance)
        .field("isResponseClick", &JChooseItem_HighLight::isResponseClick);
    Types::add<JCombinItem>("JCombinItem")
        .field("group", &JCombinItem::group)
        .field("isAnode", &JCombinItem::isAnode)
        .field("audioName", &JCombinItem::audioName)
        .field("lines", &JCombinItem::lines);
    Types::add<JCombinItemManager>("JCombinItemManager");
    Types::add<JLubanItem>("JLubanItem").field("lubanArray", &JLubanItem::lubanArray);
    Types::add<JLubanLockManager>("JLubanLockManager")
        .field("tColor", &JLubanLockManager::tColor)
        .field("audio", &JLubanLockManager::audio);
    Types::add<JBallHoleManager>("JBallHoleManager")
        .field("rowNum", &JBallHoleManager::rowNum)
        .field("lineNum", &JBallHoleManager::lineNum)
        .field("gridItemSize", &JBallHoleManager::gridItemSize)
        .field("ballMoveSpeed", &JBallHoleManager::ballMoveSpeed)
        .field("ballPref", &JBallHoleManager::ballPref)
        .field("holePrefs", &JBallHoleManager::holePrefs)
        .field("barrierPref", &JBallHoleManager::barrierPref);
    Types::add<BallMove>("BallMove");
    Types::add<JBallHoleCtrl>("JBallHoleCtrl").field("manager", &JBallHoleCtrl::manager);
    Types::add<JBallHoleButton>("JBallHoleButton")
        .field("manager", &JBallHoleButton::manager)
        .field("dir", &JBallHoleButton::dir);
    Types::add<BallHoleAddtion>("BallHoleAddtion").field("qiuRoots", &BallHoleAddtion::qiuRoots);
    Types::add<JExchangeItem_GameObject>("JExchangeItem_GameObject")
        .field("chooseItem", &JExchangeItem_GameObject::chooseItem);
    Types::add<JExchangeItemManager>("JExchangeItemManager");
    // The spelling is that of the class itself, so key and class name agree.
    Types::add<JPonitLineItem>("JPonitLineItem")
        .field("plHeadNodeType", &JPonitLineItem::plHeadNodeType)
        .field("isLimited", &JPonitLineItem::isLimited)
        .field("relevItemAry", &JPonitLineItem::relevItemAry)
        .field("headChoose", &JPonitLineItem::headChoose);
    Types::add<JPointLineManager>("JPointLineManager")
        .field("linePrefab", &JPointLineManager::linePrefab);
    // addtion and chainAry are declared in JIChainDrive, which is abstract, so they are listed on
    // the concrete switch. mValue is left out: InitSelf overwrites it from initAry when the puzzle
    // starts.
    Types::add<JChainDriveItem>("JChainDriveItem")
        .field("addtion", &JChainDriveItem::addtion)
        .field("chainAry", &JChainDriveItem::chainAry);
    // mChainDriveAry is not listed because start() clears it and fills it from the children.
    Types::add<JChainDriveManager>("JChainDriveManager")
        .field("initAry", &JChainDriveManager::initAry)
        .field("answerAry", &JChainDriveManager::answerAry);
    // Adding the checks here means one call sets up both the types and the checks that inspect
    // them.
    addTapPuzzleChecks();
}

}  // namespace Tesk
