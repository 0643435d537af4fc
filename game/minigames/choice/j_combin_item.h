// The pairing board: select a node of the first side, then its partner on
// the second side; the line they share shows. Every node joined wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/choice/j_choose_item.h"

namespace Tesk {

// Lights its sprite with the screen shader's luminance while chosen.
class JChooseItem_HighLight : public JChooseItemBase {
public:
    float liminance = 1;
    bool isResponseClick = true;
    std::shared_ptr<eng::render::Material> mNormalMat;
    std::shared_ptr<eng::render::Material> mHighLightMat;
    eng::Ref<eng::render::SpriteRenderer> mSpriteRenderer;

    void InitFunc(ChooseCallBack callback) override;
    void OnChoosed() override;
    void UnChoose() override;
    void ResetFunc() override { UnChoose(); }
    void HighLight();
    bool lit() const;

protected:
    void awake() override;
};

class JCombinItem : public JChooseItemBase {
public:
    int group = 0;
    bool isAnode = false;
    std::string audioName;
    std::vector<eng::Ref<eng::Object>> lines;
    eng::Ref<JChooseItem_HighLight> mHighLight;

    void LiningFunc() { isChoosed = true; }
    void PlayAudio();
    void OnChoosed() override;
    void UnChoose() override;
    void ResetFunc() override;

protected:
    void awake() override;
};

class JCombinItemManager : public JChooseItemManager {
public:
    void OnItemChoose(JChooseItemBase& item) override;
    void ResetAll() override;
    void LinePoint(JCombinItem& node);
    void JudgeFunc();

protected:
    bool Accepts(const JChooseItemBase& item) const override {
        return dynamic_cast<const JCombinItem*>(&item) != nullptr;
    }
};

}  // namespace Tesk
