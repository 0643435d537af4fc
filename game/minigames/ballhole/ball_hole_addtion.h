// The row of holed balls: shows which hole each ball went into and enters
// it into the puzzle context, which judges the order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Tesk {

struct GameLevelAttrData;
class JGamePlayCell;
class JGamePlayContext;

class BallHoleAddtion : public eng::Component {
public:
    // One root per ball number; each has a child per hole template.
    std::vector<eng::Ref<eng::Object>> qiuRoots;
    eng::Ref<JGamePlayCell> mCell;
    eng::Ref<JGamePlayContext> mContext;
    // The level data holding the saved list (the game's own when unset).
    GameLevelAttrData* mData = nullptr;

    BallHoleAddtion();
    ~BallHoleAddtion() override;
    std::vector<int>& mPrefList();
    void OnBallHoled(int ball, int hole);
    // Empties the row and puts the tray back (ball at its start, holes empty).
    void ResetFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void show(int ball, int hole);
    std::unique_ptr<GameLevelAttrData> mOwnData;
};

}  // namespace Tesk
