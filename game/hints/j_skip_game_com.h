// On a mini-game's skip button (a TeskScaleSprite on the same object): a tap
// buys the skip, and the mini-game's machine on `go` is told it was won.
#pragma once

#include "effects/tesk_scale_sprite.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class JSkipGameCom : public eng::Component {
public:
    eng::Ref<eng::Object> go;
    void OnSkip();

protected:
    void awake() override;
};

}  // namespace Tesk
