/*
 * Draws a path of lines between tapped nodes and counts the paths that end on a head of the
 * starting type. A tap reaches OnItemChoose, which picks the starting head or calls DrawLine; when
 * the line has grown, its callback runs Arrive, which moves the current node on, closes the path
 * or wipes the board. Line objects are borrowed from the shared pool and kept in mObjList until
 * ResetAll gives them back.
 */
#include "game/minigames/pointline/j_point_line.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/pool/j_game_object_pools.h"

namespace Tesk {

void JPonitLineItem::ShowHead() {
    if (auto* h = headChoose.get(); h && IsHead()) h->setActive(true);
    isChoosed = true;
}

void JPonitLineItem::UnChoose() {
    if (auto* h = headChoose.get(); h && IsHead()) h->setActive(false);
    isChoosed = false;
}

void JPonitLineItem::ResetFunc() {
    UnChoose();
}

float JPointLineManager::LineAngle(eng::Vec3 p, eng::Vec3 q) {
    // atan2 is defined everywhere: coincident nodes give 0, never a NaN.
    return static_cast<float>(std::atan2(q.y - p.y, q.x - p.x) * 180.0 / std::numbers::pi);
}

bool JPointLineManager::Growing() const {
    auto* c = mLastCom.get();
    return c && c->Running();
}

void JPointLineManager::OnItemChoose(JChooseItemBase& base) {
    // The unchecked cast relies on Accepts, which admits this node type alone.
    auto& node = static_cast<JPonitLineItem&>(base);
    if (mWon) return;
    // A tap while a line grows waits for it to arrive (drawn now it would cut
    // the earlier line's end off and leave a branching path); the last such
    // tap is taken then, so a quick player loses none.
    if (Growing()) {
        mPending = &node;
        return;
    }
    auto* current = static_cast<JPonitLineItem*>(mChooseItem.get());
    if (!current) {
        // A path can start only at a head; other nodes are ignored until one is chosen.
        if (!node.IsHead()) return;
        mChooseItem = &node;
        mLastHeadType = node.plHeadNodeType;
        node.ShowHead();
        return;
    }
    // A limited node can be entered only from a node that lists it; the check is on the current
    // node's list, not on its own.
    if (node.isLimited) {
        bool listed = false;
        for (auto& r : current->relevItemAry) listed = listed || r.get() == &node;
        if (!listed) return;
    }
    DrawLine(*current, node);
}

void JPointLineManager::DrawLine(JPonitLineItem& from, JPonitLineItem& to) {
    eng::Object* tpl = linePrefab.get();
    if (!tpl) return;
    auto obj = JGameObjectPools::Instance().RecoverFunc(*tpl, &object());
    if (!obj || !obj->go.get()) return;
    bool listed = false;
    // The pool hands a recycled object out with the same record, so the check keeps each record
    // listed once.
    for (auto& o : mObjList) listed = listed || o == obj;
    if (!listed) mObjList.push_back(obj);
    eng::Object& line = *obj->go.get();
    line.setParent(&object(), false);
    const eng::Vec3 p = object().transform().inverseTransformPoint(from.transform().position());
    const eng::Vec3 q = object().transform().inverseTransformPoint(to.transform().position());
    line.transform().setLocalRotation({0, 0, LineAngle(p, q)});
    // The line is centred between the nodes and stretched along its x axis: from (0, 0) to (3, 4)
    // it sits at (1.5, 2), has length 5 and gets width 5.14.
    line.transform().setLocalPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
    if (auto* sr = line.get<eng::render::SpriteRenderer>()) {
        const float len = std::hypot(q.x - p.x, q.y - p.y);
        sr->size = {len + 0.14f, sr->size.y};
    }
    auto* com = line.get<PointLineCom>();
    if (!com) {
        eng::log::warn(line.path(), ": \u8fde\u7ebf\u7ec4\u4ef6\u672a\u6dfb\u52a0!");
        return;
    }
    if (auto* last = mLastCom.get()) last->NullCallBack();
    // Set before the growth starts, so Growing looks at the new line and later taps wait for it.
    mLastCom = com;
    // A handle, not a reference: if the node is destroyed while the line grows, the arrival does
    // nothing.
    eng::Ref<JPonitLineItem> target = &to;
    com->LerpFunc([this, target] {
        if (auto* n = target.get()) Arrive(*n);
    });
}

void JPointLineManager::Arrive(JPonitLineItem& node) {
    node.ShowHead();
    if (!node.IsHead()) {
        mChooseItem = &node;
    } else {
        // A head ends the path whatever its type, so the next path has to start at a head again.
        mChooseItem = nullptr;
        if (node.plHeadNodeType == mLastHeadType) {
            eng::log::info(object().path(), ": pairs joined ", mHeadCount);
            if (++mHeadCount >= kPairs) Report("S_Win");
        } else {
            ResetAll();  // drops a waiting tap too: it was aimed at the wiped path
        }
    }
    // Taken out before the call, since OnItemChoose may store another. The tap is handled as if
    // made now, so its line starts at the node just reached.
    if (auto* waiting = std::exchange(mPending, nullptr).get()) OnItemChoose(*waiting);
}

void JPointLineManager::ResetAll() {
    JChooseItemManager::ResetAll();
    mLastHeadType = PLHeadNodeType::Type_Not;
    mHeadCount = 0;
    mChooseItem = nullptr;
    mLastCom = nullptr;
    mPending = nullptr;
    for (auto& o : mObjList) {
        // The line's component is reset before the object goes back, because the pool may hand it
        // out again.
        if (auto* g = o->go.get())
            if (auto* c = g->get<PointLineCom>()) c->ResetFunc();
        JGameObjectPools::Instance().DiscoverFunc(o);
    }
    mObjList.clear();
}

void JPointLineManager::onDestroy() {
    // The lines are children of this object, so only the records are let go here; the pool drops
    // entries whose object is gone.
    mObjList.clear();
}

}  // namespace Tesk
