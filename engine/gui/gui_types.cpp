#include "engine/gui/gui_types.h"

namespace eng::gui {
void registerGuiTypes() {}
}  // namespace eng::gui
