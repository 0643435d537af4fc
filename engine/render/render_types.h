// Registers the renderer's and the GUI's component types.
#pragma once

namespace eng::render {
void registerRenderTypes();
}
