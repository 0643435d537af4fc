/*
 * Registers the balance's components with their named fields, then its machine actions.
 */
#include "game/minigames/balance/balance_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/minigames/balance/balance_actions.h"
#include "game/minigames/balance/j_tian_ping_plate.h"
#include "game/minigames/balance/tian_ping_manager.h"

namespace Tesk {

void registerBalanceTypes() {
    using eng::Types;
    // The pans' weights and the last drop are not registered as fields; the manager fills them
    // while the scene runs.
    Types::add<JTianPingManager>("JTianPingManager")
        .field("noRotateObjs", &JTianPingManager::noRotateObjs);
    Types::add<JTianPingPlate>("JTianPingPlate")
        .field("ttItemArray", &JTianPingPlate::ttItemArray)
        .field("isLeft", &JTianPingPlate::isLeft)
        .field("fixedCount", &JTianPingPlate::fixedCount);
    registerBalanceActions();
}

}  // namespace Tesk
