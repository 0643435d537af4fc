#include "tesk/register_types.h"

#include "engine/engine.h"

namespace tesk {

void registerAllTypes() {
    eng::registerEngineTypes();
}

}  // namespace tesk
