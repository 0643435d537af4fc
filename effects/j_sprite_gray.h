// Draws a scene sprite in gray while `IsGray` is set, through its own
// material of the UI shader.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

class JSpriteGray : public eng::Component {
public:
    bool mIsGray = false;
    std::shared_ptr<eng::render::Material> mMaterial;
    eng::Ref<eng::render::SpriteRenderer> mSp;

    bool IsGray() const { return mIsGray; }
    void IsGray(bool v);
    void updateMeterial();

protected:
    void awake() override;
};

// The gray mode of the UI shader on a sprite renderer; gives the renderer a
// material of its own first when it has none of that shader.
void setSpriteGray(eng::render::SpriteRenderer& sprite, bool gray);

}  // namespace Tesk
