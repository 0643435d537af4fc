// Frame-by-frame sprite animation: after a delay, the next frame every
// `intervalTime` seconds, round and round.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

class JCutTextureCom : public eng::Component {
public:
    float delayTime = 0;
    float intervalTime = 0.1f;
    bool mIsRun = false;
    float mTimer = 0;
    int mIndex = 0;
    int mArrayLength = 0;

    virtual void UpdateTexture() {}
    void update() override;

protected:
    void onEnable() override;
    // Hidden during its delay (or later), it waits the whole delay again.
    void onDisable() override;

private:
    eng::Routine runLater();
};

class JCutTextureCom_Sp : public JCutTextureCom {
public:
    std::vector<std::shared_ptr<eng::render::Sprite>> spArray;
    eng::Ref<eng::render::SpriteRenderer> mSpr;

    void UpdateTexture() override;

protected:
    void awake() override;
};

}  // namespace Tesk
