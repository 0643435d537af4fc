// Registers the GUI library's component types.
#pragma once

namespace eng::gui {
void registerGuiTypes();
}
