// Shows a value as one of `sps` on the add-on's own sprite renderer. A value
// outside the list is logged and changes nothing (and does not call back).
#pragma once

#include <memory>
#include <vector>

#include "game/minigames/core/i_addtion.h"

namespace eng::render {
struct Sprite;
}

namespace Tesk {

class GamePlayAddtion_CutTexture : public IGamePlayAddtion {
public:
    std::vector<std::shared_ptr<eng::render::Sprite>> sps;

    void Init(const GamePlayArgs& args) override { ChangeFunc(args); }
    void ChangeFunc(const GamePlayArgs& args) override;
    // The sprite the object had when it was made.
    void ResetFunc() override;
    void UpdateSelf(float v) override;

protected:
    void awake() override;

private:
    std::shared_ptr<eng::render::Sprite> mStart;
};

// Labels a puzzle writes into elsewhere; a reset empties them all.
class GamePlayAddtion_MultiText : public IGamePlayAddtion {
public:
    std::vector<eng::Ref<eng::Object>> texts;

    void Init(const GamePlayArgs& /*args*/) override {}
    void ChangeFunc(const GamePlayArgs& /*args*/) override {}
    void ResetFunc() override;
    void UpdateSelf(float /*v*/) override {}
};

// Shows its own object for the value 1 and hides it for any other.
class GamePlayAddtion_ShowHide : public IGamePlayAddtion {
public:
    void Init(const GamePlayArgs& args) override { ChangeFunc(args); }
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override {}
    void UpdateSelf(float v) override;
};

}  // namespace Tesk
