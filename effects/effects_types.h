// Registers the effect components with the engine's type registry.
#pragma once

namespace Tesk {
void registerEffectsTypes();
}
