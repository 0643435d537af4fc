/*
 * Registers the component classes of the drag puzzles, tying each field name to a member pointer.
 * The work is a single run of chained calls, grouped by puzzle: Hanoi, sliding blocks, boards with
 * their pieces, jigsaw.
 */
#include "game/minigames/drag_puzzles_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/minigames/board/board_manager.h"
#include "game/minigames/hanoi/hanoi_manager.h"
#include "game/minigames/jigsaw/pintu_manager.h"
#include "game/minigames/sliding/hrd_manager.h"

namespace Tesk {

void registerDragPuzzleTypes() {
    using eng::Types;
    // prefabArray must run from the smallest disc to the largest: a disc's index is its id, and
    // the manager treats a larger id as a larger disc. pillarRootPos needs an anchor for each
    // pillar and at least three in all, since the third is the goal. An initColumnIndex outside
    // the pillars is clamped.
    Types::add<JHanoiManager>("JHanoiManager")
        .field("itemOffset", &JHanoiManager::itemOffset)
        .field("initColumnIndex", &JHanoiManager::initColumnIndex)
        .field("prefabArray", &JHanoiManager::prefabArray)
        .field("pillarRootPos", &JHanoiManager::pillarRootPos)
        .field("audioName", &JHanoiManager::audioName);
    // No fields: JHanoiManager::start hands over the pillar data through InitFunc, and adds this
    // component to an anchor that lacks it.
    Types::add<JHanoiDrop>("JHanoiDrop");
    // "Hanio" is spelt differently from "Hanoi" in the entry above, and the spelling is part of
    // the key.
    Types::add<JHanioDropCom>("JHanioDropCom")
        .field("RaycasetValid", &JHanioDropCom::RaycasetValid);

    Types::add<JHrdManager>("JHrdManager")
        .field("origin", &JHrdManager::origin)
        .field("cellSize", &JHrdManager::cellSize)
        .field("grideSize", &JHrdManager::grideSize)
        .field("maxCellsPerSecond", &JHrdManager::maxCellsPerSecond);
    Types::add<JBlock>("JBlock")
        .field("moveSpeed", &JBlock::moveSpeed)
        .field("initIndexInGrid", &JBlock::initIndexInGrid)
        .field("width", &JBlock::width)
        .field("height", &JBlock::height);
    // Only the two direction flags are new; speed, starting cell and size come from the JBlock
    // entry.
    Types::add<JBlock_Dir>("JBlock_Dir")
        .base<JBlock>()
        .field("isHorizontal", &JBlock_Dir::isHorizontal)
        .field("isVertical", &JBlock_Dir::isVertical);

    Types::add<JBoardManager_Normal>("JBoardManager_Normal")
        .field("boardIndex", &JBoardManager_Normal::boardIndex)
        .field("lineSize", &JBoardManager_Normal::lineSize)
        .field("rowSize", &JBoardManager_Normal::rowSize)
        .field("beginPos", &JBoardManager_Normal::beginPos)
        .field("pieceSizeH", &JBoardManager_Normal::pieceSizeH)
        .field("pieceSizeV", &JBoardManager_Normal::pieceSizeV)
        .field("JPieceComAry", &JBoardManager_Normal::JPieceComAry)
        .field("dragMin", &JBoardManager_Normal::dragMin)
        .field("dragMax", &JBoardManager_Normal::dragMax);
    // Neither board entry names a base, so boardIndex is listed in both, and a field added to one
    // does not appear in the other. The same goes for shapeType in the two piece entries.
    Types::add<JBoardManager_Group>("JBoardManager_Group")
        .field("boardIndex", &JBoardManager_Group::boardIndex)
        .field("beginAry", &JBoardManager_Group::beginAry)
        .field("offsetValue", &JBoardManager_Group::offsetValue)
        .field("lengthAry", &JBoardManager_Group::lengthAry)
        .field("pieceCom", &JBoardManager_Group::pieceCom);
    Types::add<JPieceCom_Normal>("JPieceCom_Normal")
        .field("shapeType", &JPieceCom_Normal::shapeType);
    Types::add<JPieceCom_Group>("JPieceCom_Group")
        .field("shapeType", &JPieceCom_Group::shapeType)
        .field("originIndexX", &JPieceCom_Group::originIndexX)
        .field("originIndexY", &JPieceCom_Group::originIndexY);

    Types::add<PintuManager>("PintuManager")
        .field("mtIndex", &PintuManager::mtIndex)
        .field("lineNum", &PintuManager::lineNum)
        .field("colNum", &PintuManager::colNum)
        .field("cellWide", &PintuManager::cellWide)
        .field("cellHigh", &PintuManager::cellHigh)
        .field("cutLineNumArr", &PintuManager::cutLineNumArr)
        .field("offsetX", &PintuManager::offsetX)
        .field("cutColNumArr", &PintuManager::cutColNumArr)
        .field("offsetY", &PintuManager::offsetY);
    Types::add<PintuItem>("PintuItem").field("ItemID", &PintuItem::ItemID);
}

}  // namespace Tesk
