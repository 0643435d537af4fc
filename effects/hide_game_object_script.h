// Hides its own object when it starts (authors keep it visible to work on).
#pragma once

#include "engine/core/component.h"

namespace Tesk {

class HideGameObjectScript : public eng::Component {
protected:
    void start() override;
};

}  // namespace Tesk
