// Registers the engine's component types with the type registry, so scenes
// and prefabs can name them. Call once at start-up, before loading content.
#pragma once

namespace eng {
void registerEngineTypes();
}
