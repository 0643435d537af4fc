/*
 * Turns a stream of point indices into pooled line objects: a valid index is joined to the last
 * one by Draw and then becomes the last point itself. Draw lays the line between the two points
 * and starts its growth, while mGrowing tracks the line whose end may call back. ResetFunc hands
 * the lines back to the pool and forgets the last point.
 */
#include "game/minigames/addtions/game_play_addition_point_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/pool/j_game_object_pools.h"

namespace Tesk {

void GamePlayAddition_PointLine::ChangeFunc(const GamePlayArgs& args) {
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, -1)));
}

void GamePlayAddition_PointLine::UpdateSelf(float value) {
    const int c = static_cast<int>(value);
    // This is also the fallback ChangeFunc passes, so it is ignored without a log line.
    if (c == -1) return;
    if (c < 0 || c >= static_cast<int>(pointTransAry.size()) || !pointTransAry[static_cast<size_t>(c)]) {
        eng::log::warn("GamePlayAddition_PointLine (", object().path(), "): no point ", c, " of ",
                       pointTransAry.size());
        return;
    }
    // The first point only marks where the next line starts: the values 2, 0, 3 draw two lines, 2
    // to 0 and 0 to 3.
    if (mLast != -1) Draw(mLast, c);
    mLast = c;
}

void GamePlayAddition_PointLine::Draw(int from, int to) {
    if (!linePrefab || !linePrefab->root) {
        eng::log::warn("GamePlayAddition_PointLine (", object().path(), "): no line template");
        return;
    }
    std::shared_ptr<JRecoverObj> line =
        JGameObjectPools::Instance().RecoverFunc(*linePrefab->root, &object());
    if (!line || !line->go) return;
    // Listed once even if the pool hands out a line already held here, so ResetFunc gives it back
    // a single time.
    if (std::find(mLines.begin(), mLines.end(), line) == mLines.end()) mLines.push_back(line);
    eng::Object& go = *line->go;
    if (go.parent() != &object()) go.setParent(&object(), false);

    // Points are taken in the add-on's own space.
    const eng::Vec3 p = transform().inverseTransformPoint(
        pointTransAry[static_cast<size_t>(from)]->transform().position());
    const eng::Vec3 q = transform().inverseTransformPoint(
        pointTransAry[static_cast<size_t>(to)]->transform().position());
    const eng::Vec3 d = q - p;
    // From (0, 0) to (3, 4) the length is 5, the angle about 53 degrees and the midpoint (1.5, 2).
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Up is +90 degrees; coincident points lie at 0.
    const float angle = len > 0 ? std::atan2(d.y, d.x) * 180.0f / 3.14159265f : 0.0f;
    go.transform().setLocalRotation({0, 0, angle});
    go.transform().setLocalPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
    if (auto* sr = go.get<eng::render::SpriteRenderer>()) {
        // The drawn height is read before the mode and size change, so the line keeps its
        // thickness and only its length is new.
        const float h = sr->drawnSize().y;
        if (sr->drawMode == eng::render::DrawMode::Simple) sr->drawMode = eng::render::DrawMode::Stretched;
        sr->size = {len, h};
    }
    // Only the newest line calls back: an older one still growing finishes
    // silently.
    if (auto* g = mGrowing.get()) g->NullCallBack();
    auto* grow = go.get<PointLineCom>();
    mGrowing = grow;
    // Looked up again when the growth ends, so a callback that outlives the add-on does nothing.
    eng::Ref<GamePlayAddition_PointLine> self(this);
    if (grow)
        grow->LerpFunc([self] {
            if (auto* a = self.get()) a->CallBack();
        });
    else
        CallBack();
}

void GamePlayAddition_PointLine::ResetFunc() {
    // Silenced before the lines are reset, so a growth cut short here does not report a step.
    if (auto* g = mGrowing.get()) g->NullCallBack();
    mGrowing = nullptr;
    for (auto& line : mLines) {
        if (!line || !line->go) continue;
        if (auto* grow = line->go->get<PointLineCom>()) grow->ResetFunc();
        JGameObjectPools::Instance().DiscoverFunc(line);
    }
    mLines.clear();
    mLast = -1;
}

void GamePlayAddition_PointLine::onDestroy() {
    mLines.clear();
}

}  // namespace Tesk
