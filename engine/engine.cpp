#include "engine/engine.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
}

}  // namespace eng
