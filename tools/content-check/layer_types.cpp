// The types of every layer, registered as the game does at start-up.
#include "tesk/register_types.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

void registerLayerTypes() {
    tesk::registerAllTypes();
}

}  // namespace contentcheck
