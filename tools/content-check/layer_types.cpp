// The component and action types of every layer this tool is linked with, so
// scenes naming them load here as they do in the game. Each layer above the
// engine registers through its own function once it has one; keep this list
// the same as the game's start-up.
#include "engine/engine.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

void registerLayerTypes() {
    eng::registerEngineTypes();
}

}  // namespace contentcheck
