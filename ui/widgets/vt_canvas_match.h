// Keeps the canvas scaler on the UI canvas in step with the director's
// screen adaptation.
#pragma once

#include "engine/core/component.h"

namespace Vantor {

class VTCanvasMatch : public eng::Component {
public:
    void UpdateCanvasScaler();

protected:
    void start() override { UpdateCanvasScaler(); }
};

}  // namespace Vantor
