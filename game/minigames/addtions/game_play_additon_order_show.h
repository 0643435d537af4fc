// A row of markers for an ordered sequence: each entry lights the next
// marker (`winSp`); a wrong entry (value -1) lights it with `loseSp` and the
// row goes dark one second later.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/minigames/core/i_addtion.h"

namespace eng::render {
struct Sprite;
class SpriteRenderer;
}  // namespace eng::render

namespace Tesk {

class GamePlayAdditon_OrderShow : public IGamePlayAddtion {
public:
    std::shared_ptr<eng::render::Sprite> winSp, loseSp;
    std::vector<eng::Ref<eng::render::SpriteRenderer>> srAry;

    // Lights as many markers as the puzzle holds entries.
    void Init(const GamePlayArgs& args) override;
    void ChangeFunc(const GamePlayArgs& args) override;
    void ResetFunc() override;
    void UpdateSelf(float v) override;
    int NextMarker() const { return mIndex; }

private:
    void HideAll();
    void Show(size_t i, bool win);
    eng::Routine HideLater();
    int mIndex = 0;
    eng::RoutineId mHide = 0;
};

}  // namespace Tesk
