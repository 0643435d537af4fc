/*
 * Registers the block placement's four components with the engine's type table under string names
 * and binds chosen members to field names. The grid's measures, a block's save slot and size, and
 * a hint's line and markers are bound here; run-time state such as a block's record, the covered
 * points and the hints' callbacks has no field entry.
 */
#include "game/minigames/blockplace/blockplace_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/minigames/blockplace/gride_auxiliary.h"
#include "game/minigames/blockplace/gride_auxiliary_manager.h"
#include "game/minigames/blockplace/j_point_conver_item.h"
#include "game/minigames/blockplace/j_point_conver_manager.h"

namespace Tesk {

void registerBlockPlaceTypes() {
    using eng::Types;
    Types::add<JPointConverManager>("JPointConverManager")
        .field("widthSize", &JPointConverManager::widthSize)
        .field("heightSize", &JPointConverManager::heightSize)
        .field("beginPos", &JPointConverManager::beginPos)
        .field("offsetX", &JPointConverManager::offsetX)
        .field("offsetY", &JPointConverManager::offsetY);
    Types::add<JPointConverItem>("JPointConverItem")
        .field("saveIndex", &JPointConverItem::saveIndex)
        .field("width", &JPointConverItem::width)
        .field("height", &JPointConverItem::height);
    Types::add<JGrideAuxiliaryManager>("JGrideAuxiliaryManager");
    Types::add<JGrideAuxiliary>("JGrideAuxiliary")
        .field("isRow", &JGrideAuxiliary::isRow)
        .field("index", &JGrideAuxiliary::index)
        .field("objs", &JGrideAuxiliary::objs);
}

}  // namespace Tesk
