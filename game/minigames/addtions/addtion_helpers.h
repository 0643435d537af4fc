// Small helpers the add-ons share.
#pragma once

#include <string>

namespace eng {
class Object;
}

namespace Tesk::minigame {

// Sets the text of the first text holder on `o` (a UI text or a row of digit
// sprites); false when it has none.
bool SetLabel(eng::Object* o, std::string text);
const std::string* LabelText(eng::Object* o);
// Degrees within [0, 360).
float WrapDegrees(float degrees);

}  // namespace Tesk::minigame
