// The UI layer's component types and its director hooks.
#pragma once

namespace Vantor {

// Registers the UI components and plugs the input module, the ray caster,
// the canvas and the canvas camera into the director. Before Boot.
void registerUiTypes();

}  // namespace Vantor
