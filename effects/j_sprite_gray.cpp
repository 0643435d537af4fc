/*
 * Switches sprites to gray by a keyword on a UI-shader material. The component gives its renderer
 * a material of its own in awake; the free function reuses one that already has that shader.
 */
#include "effects/j_sprite_gray.h"

#include "engine/core/object.h"

namespace Tesk {

void setSpriteGray(eng::render::SpriteRenderer& sprite, bool gray) {
    if (!sprite.material || sprite.material->shader() != eng::render::shaders::kUiDefault)
        sprite.material =
            std::make_shared<eng::render::Material>(std::string(eng::render::shaders::kUiDefault));
    sprite.material->setKeyword(std::string(eng::render::shaders::kGrayKeyword), gray);
}

void JSpriteGray::awake() {
    if (mSp) return;
    mSp = object().get<eng::render::SpriteRenderer>();
    if (auto* sp = mSp.get()) {
        mMaterial =
            std::make_shared<eng::render::Material>(std::string(eng::render::shaders::kUiDefault));
        sp->material = mMaterial;
    }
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
