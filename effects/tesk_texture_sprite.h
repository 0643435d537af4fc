// A scene sprite that shows another picture while it is pressed.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite_renderer.h"
#include "ui/widgets/vt_callback_list.h"

namespace Tesk {

class TeskTextureSprite : public eng::Component,
                          public eng::PointerDownHandler,
                          public eng::PointerUpHandler,
                          public eng::PointerClickHandler {
public:
    std::shared_ptr<eng::render::Sprite> sSp;  // shown while pressed
    std::shared_ptr<eng::render::Sprite> mOriginSp;
    Vantor::VTCallbackList<> onClick, pointDwon, pointUp;

    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;
    void onPointerClick(eng::PointerEventData& data) override;

protected:
    void awake() override;
    // Hidden while pressed, it comes back showing its own picture.
    void onDisable() override;

private:
    eng::Ref<eng::render::SpriteRenderer> sp_;
};

}  // namespace Tesk
