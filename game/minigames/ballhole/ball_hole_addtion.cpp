/*
 * Records each holed ball in the saved list, shows it in the row and enters its hole into the
 * puzzle. The tray's event drives this through OnBallHoled, which also asks for judging after the
 * last ball and for a save. In the list, the position is the ball's number and the value is the
 * hole's, and start redraws the row from it.
 */
#include "game/minigames/ballhole/ball_hole_addtion.h"

#include "engine/core/log.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/minigames/ballhole/ball_hole_data.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

// Constructor and destructor are defined here because the header only declares GameLevelAttrData,
// and the unique_ptr needs the full type to delete it.
BallHoleAddtion::BallHoleAddtion() = default;
BallHoleAddtion::~BallHoleAddtion() = default;

std::vector<int>& BallHoleAddtion::mPrefList() {
    return mData->ballHoleAddtions;
}

void BallHoleAddtion::start() {
    if (!mData) mData = BallHoleLevelData(mOwnData);
    Vantor::VTEventManager::SP().AddEvent(
        "E_BallHoleAddtion",
        [this](const std::string&, const Vantor::VTEventArgs& a) {
            OnBallHoled(a.Get<int>(0), a.Get<int>(1));
        },
        this);
    mCell = object().get<JGamePlayCell>();
    mContext = object().getInParent<JGamePlayContext>();
    // Everything is switched off first, since show only touches the roots of balls that are in the
    // list.
    for (auto& r : qiuRoots)
        if (auto* o = r.get())
            for (size_t i = 0; i < o->childCount(); ++i) o->child(i)->setActive(false);
    const auto& list = mPrefList();
    // A list of {2, 0} shows child 2 under the first root and child 0 under the second.
    for (size_t k = 0; k < list.size(); ++k) show(static_cast<int>(k), list[k]);
}

void BallHoleAddtion::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    if (mData == mOwnData.get()) mData = nullptr;
}

void BallHoleAddtion::show(int ball, int hole) {
    if (ball < 0 || ball >= static_cast<int>(qiuRoots.size())) return;
    eng::Object* root = qiuRoots[static_cast<size_t>(ball)].get();
    if (!root) return;
    for (size_t i = 0; i < root->childCount(); ++i)
        root->child(i)->setActive(static_cast<int>(i) == hole);
}

void BallHoleAddtion::OnBallHoled(int ball, int hole) {
    if (ball < 0 || ball >= static_cast<int>(qiuRoots.size())) {
        eng::log::warn(object().path(),
                       ": BallHoleAddtion\u7684\u5e8f\u5217\u4e0d\u6b63\u786e:", ball);
        return;
    }
    // With a game running, the tray reads this same list when it is built, and refills its holes
    // from it.
    mPrefList().push_back(hole);
    show(ball, hole);
    eng::Object* root = qiuRoots[static_cast<size_t>(ball)].get();
    // The last ball is told by the number of hole pictures: with 4 children under the root, that
    // is ball 3.
    const bool last = root && ball >= static_cast<int>(root->childCount()) - 1;
    // The cell gets the hole before any judging below, so the last ball is part of the order that
    // is judged.
    if (auto* cell = mCell.get()) cell->UpdateItem(hole);
    // The last ball is judged once: a record judged on every input has
    // already been judged by the cell.
    auto* ctx = mContext.get();
    if (last && ctx && !(ctx->mMtVo && ctx->mMtVo->IsCheckATime)) ctx->JudgeFunc();
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_SaveData, {});
}

void BallHoleAddtion::ResetFunc() {
    mPrefList().clear();
    for (auto& r : qiuRoots)
        if (auto* o = r.get())
            for (size_t i = 0; i < o->childCount(); ++i) o->child(i)->setActive(false);
    // The tray comes back with the row, so a wrong order leaves it playable.
    eng::Object* top = mContext.get() ? &mContext.get()->object() : &object();
    // The search starts at the context's object, or at this one when there is no context, so the
    // tray must lie below it.
    for (auto* m : top->getAllInChildren<JBallHoleManager>(true)) m->ResetFunc();
}

bool BallHoleAddtion::receiveMessage(std::string_view name, const std::any&) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

}  // namespace Tesk
