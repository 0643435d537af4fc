// Memory cards: turn two face-down cards; a pair of one kind stays up, a
// mismatch turns back after a second. Every pair found wins.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/choice/j_choose_item.h"

namespace Tesk {

enum class TurnBrandType {
    TurnBrand_Not = 0,
    TurnBrand_Knife = 1,
    TurnBrand_Boom = 2,
    TurnBrand_Diamond = 3,
    TurnBrand_Medic_Blue = 4,
    TurnBrand_Medic_Green = 5,
    TurnBrand_Flower = 6,
};

class JTurnBrandItem : public JChooseItemBase {
public:
    TurnBrandType tbType = TurnBrandType::TurnBrand_Not;
    std::shared_ptr<eng::render::Sprite> turnBrand;  // the face
    std::shared_ptr<eng::render::Sprite> mBackSprite;
    eng::Ref<eng::render::SpriteRenderer> mSpriteRenderer;
    std::string audioName;

    void SetChooseState();
    void UnChooseState();
    void PlayAudio();
    void UnChoose() override { UnChooseState(); }
    void ResetFunc() override { UnChooseState(); }

protected:
    void awake() override;
};

class JTurnBrandManager : public JChooseItemManager {
public:
    bool isMutexing = false;
    int mWinCount = 0;
    eng::RoutineId mTurnBack{};

    // Pairs to find: half the cards under the manager, so a board of any
    // size can be won.
    int PairCount() const;
    void OnItemChoose(JChooseItemBase& item) override;
    void ResetAll() override;

protected:
    bool Accepts(const JChooseItemBase& item) const override {
        return dynamic_cast<const JTurnBrandItem*>(&item) != nullptr;
    }
    void onDisable() override;

private:
    void TurnBack();
    eng::Ref<JTurnBrandItem> mSecond;
};

}  // namespace Tesk
