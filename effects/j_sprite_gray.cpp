#include "effects/j_sprite_gray.h"

#include "effects/effect_material.h"
#include "engine/core/object.h"

namespace Tesk {

void setSpriteGray(eng::render::SpriteRenderer& sprite, bool gray) {
    effectMaterial(sprite.material, eng::render::shaders::kUiDefault)
        ->setKeyword(std::string(eng::render::shaders::kGrayKeyword), gray);
}

void JSpriteGray::awake() {
    if (!mSp) mSp = object().get<eng::render::SpriteRenderer>();
    // Shared with the renderer's other effect components; a copy of this
    // object finds its own renderer's material here.
    if (auto* sp = mSp.get())
        mMaterial = effectMaterial(sp->material, eng::render::shaders::kUiDefault);
    updateMeterial();
}

void JSpriteGray::IsGray(bool v) {
    if (mIsGray == v) return;
    mIsGray = v;
    updateMeterial();
}

void JSpriteGray::updateMeterial() {
    // Null until awake has found a renderer; a flag set earlier is kept and applied by awake.
    if (mMaterial) mMaterial->setKeyword(std::string(eng::render::shaders::kGrayKeyword), mIsGray);
}

}  // namespace Tesk
