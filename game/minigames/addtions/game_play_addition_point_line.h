// Joins the points a puzzle visits with growing lines: each new value draws a
// line from the last point to the point of that value (`pointTransAry`), a
// copy of `linePrefab` taken from the scene-object pool. Only the newest line
// calls back (and so lets the judge run) once it has grown.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/minigames/core/i_addtion.h"

namespace eng {
struct Prefab;
}

namespace Tesk {

struct JRecoverObj;
class PointLineCom;

class GamePlayAddition_PointLine : public IGamePlayAddtion {
public:
    std::shared_ptr<eng::Prefab> linePrefab;
    std::vector<eng::Ref<eng::Object>> pointTransAry;

    void Init(const GamePlayArgs& args) override { ChangeFunc(args); }
    void ChangeFunc(const GamePlayArgs& args) override;
    // Every line back to the pool, no last point.
    void ResetFunc() override;
    void UpdateSelf(float v) override;

    int LastPoint() const { return mLast; }
    size_t LineCount() const { return mLines.size(); }
    const std::vector<std::shared_ptr<JRecoverObj>>& Lines() const { return mLines; }

protected:
    void onDestroy() override;

private:
    void Draw(int from, int to);
    int mLast = -1;
    std::vector<std::shared_ptr<JRecoverObj>> mLines;
    eng::Ref<PointLineCom> mGrowing;
};

}  // namespace Tesk
