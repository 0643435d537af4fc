// Slides its item into place with an overshoot and fades it in, a while after
// it is shown.
#pragma once

#include "effects/j_item_change.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

class ItemMoveCom : public eng::Component, public JItemMove, public JItemFade {
public:
    eng::Vec3 targetPos;
    float delayTime = 0;
    float roundTime = 0.5f;
    eng::Ref<eng::render::SpriteRenderer> mSp;

    void ItemMove(eng::Vec3 pos) override;
    void ItemFade(float alpha) override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Routine slideIn();
};

}  // namespace Tesk
