// Sprite and mesh effects of the game's own shaders: the fill that shows part
// of a sprite, and the wave. Each shares its renderer's material with the
// renderer's other effect components.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

class JShaderUv_Base : public eng::Component {
public:
    std::shared_ptr<eng::render::Material> mShaderMaterial;
    bool mIsV = false, mIsH = false;

    // Turns the direction keywords on (never off).
    virtual void UpdateKeyword();

protected:
    void awake() override { onCreate(); }
    virtual void onCreate() {}
};

class JCutUv_Base : public JShaderUv_Base {
public:
    bool isSmooth = true;  // soft edge
};

class JCutUv_Sp : public JCutUv_Base {
public:
    eng::Ref<eng::render::SpriteRenderer> mSp;
    float fillAmount = 1;  // the fraction shown

    // Shows `v` now; the next frame shows `fillAmount` again, so a caller who
    // wants it to last sets `fillAmount` too.
    void ForceSetAmount(float v);
    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void onCreate() override;

private:
    std::int64_t forcedFrame_ = -1;
};

class JMoveUvMath_Sp : public JShaderUv_Base {
public:
    eng::Ref<eng::render::SpriteRenderer> mSp;
    float mRange = 0.05f, mRound = 1;

protected:
    void onCreate() override;
};

class JMoveUvMath_Mesh : public JShaderUv_Base {
public:
    eng::Ref<eng::render::MeshRenderer> mSr;
    std::shared_ptr<eng::render::Texture> texture;

protected:
    void onCreate() override;
};

}  // namespace Tesk
