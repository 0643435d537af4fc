#include "game/minigames/addtions/game_play_additon_order_show.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/core/i_game_play.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

void GamePlayAdditon_OrderShow::HideAll() {
    for (auto& r : srAry)
        if (auto* sr = r.get()) sr->object().setActive(false);
}

void GamePlayAdditon_OrderShow::Show(size_t i, bool win) {
    if (i >= srAry.size()) return;
    auto* sr = srAry[i].get();
    if (!sr) return;
    sr->object().setActive(true);
    sr->sprite = win ? winSp : loseSp;
}

void GamePlayAdditon_OrderShow::Init(const GamePlayArgs& args) {
    if (mHide) stopRoutine(mHide), mHide = 0;
    HideAll();
    mIndex = 0;
    // The state the context restored (a saved state that no longer fits its
    // record was dropped there and must not light markers here).
    const Vantor::VTBox* box = args.At(3);
    auto* context = box ? box->Component<JGamePlayContext>() : nullptr;
    if (!context || !context->mGamePlay) return;
    const size_t n = std::min(context->mGamePlay->GetState().size(), srAry.size());
    for (size_t i = 0; i < n; ++i) Show(i, true);
    mIndex = static_cast<int>(n);
}

void GamePlayAdditon_OrderShow::ChangeFunc(const GamePlayArgs& args) {
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, -1)));
}

void GamePlayAdditon_OrderShow::UpdateSelf(float value) {
    const int v = static_cast<int>(value);
    // An entry made while a lost row is still shown starts a fresh row: the
    // pending hide would otherwise put out the new marker too.
    if (mHide) {
        stopRoutine(mHide);
        mHide = 0;
        HideAll();
    }
    Show(static_cast<size_t>(std::max(0, mIndex)), v != -1);
    ++mIndex;
    if (v == -1) {
        mIndex = 0;
        if (object().activeInHierarchy()) mHide = startRoutine(HideLater());
        else HideAll();
    }
    CallBack();
}

eng::Routine GamePlayAdditon_OrderShow::HideLater() {
    co_await eng::waitSeconds(1.0);
    mHide = 0;
    HideAll();
    mIndex = 0;
}

void GamePlayAdditon_OrderShow::ResetFunc() {
    if (mHide) stopRoutine(mHide), mHide = 0;
    HideAll();
    mIndex = 0;
}

}  // namespace Tesk
