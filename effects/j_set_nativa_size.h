// Sizes its UI image to its picture's own pixel size, a frame after it starts
// (once the layout has run).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng::gui {
class Image;
}

namespace Tesk {

class JSetNativaSize : public eng::Component {
public:
    eng::Ref<eng::gui::Image> mImg;

protected:
    void awake() override;
    void start() override;

private:
    eng::Routine sizeLater();
};

}  // namespace Tesk
