#include "effects/j_shader_uv.h"

#include "effects/effect_material.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

namespace shaders = eng::render::shaders;

void JShaderUv_Base::UpdateKeyword() {
    if (!mShaderMaterial) return;
    if (mIsV) mShaderMaterial->enableKeyword(std::string(shaders::kMathV));
    if (mIsH) mShaderMaterial->enableKeyword(std::string(shaders::kMathH));
}

// A copied object finds its own renderer here (the renderer reference is not
// copied), so the copy drives its own material, never the original's.
void JCutUv_Sp::onCreate() {
    if (!mSp) mSp = object().get<eng::render::SpriteRenderer>();
    auto* sp = mSp.get();
    if (!sp) return;
    mShaderMaterial =
        effectMaterial(sp->material, isSmooth ? shaders::kCutUvAlpha : shaders::kCutUv);
    UpdateKeyword();
    mShaderMaterial->setFloat("_FillAmount", fillAmount);
}

void JCutUv_Sp::update() {
    // A forced value is drawn for the frame it was asked in, whether that came
    // before or after this update.
    if (forcedFrame_ == world().time().frameCount) return;
    if (mShaderMaterial) mShaderMaterial->setFloat("_FillAmount", fillAmount);
}

void JCutUv_Sp::ForceSetAmount(float v) {
    if (!mShaderMaterial) return;
    mShaderMaterial->setFloat("_FillAmount", v);
    // Asked between frames, it is the next frame that shows it.
    forcedFrame_ = world().time().frameCount + (world().inFrame() ? 0 : 1);
}

bool JCutUv_Sp::receiveMessage(std::string_view name, const std::any& arg) {
    if (name != "ForceSetAmount") return false;
    if (const auto* v = std::any_cast<float>(&arg)) ForceSetAmount(*v);
    return true;
}

void JMoveUvMath_Sp::onCreate() {
    if (!mSp) mSp = object().get<eng::render::SpriteRenderer>();
    auto* sp = mSp.get();
    if (!sp) return;
    mShaderMaterial = effectMaterial(sp->material, shaders::kSin);
    mShaderMaterial->setFloat("_Range", mRange);
    mShaderMaterial->setFloat("_Round", mRound);
    UpdateKeyword();
}

void JMoveUvMath_Mesh::onCreate() {
    if (!mSr) mSr = object().get<eng::render::MeshRenderer>();
    auto* sr = mSr.get();
    if (!sr) return;
    mShaderMaterial = effectMaterial(sr->material, shaders::kSin);
    if (texture) mShaderMaterial->setTexture("_MainTex", texture);
    UpdateKeyword();
}

}  // namespace Tesk
