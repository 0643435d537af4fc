/*
 * Swaps two pieces of one parent. DropJudge decides whether the dragged piece may land, and OnDrop
 * passes it to Exchange, which trades position, sibling place and drawing order.
 */
#include "game/minigames/drivers/j_exchange_com.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

void JExchangeCom::awake() {
    mContext = object().getInParent<JGamePlayContext>();
}

bool JExchangeCom::DropJudge(DragDataInfo& info) {
    eng::Object* dragged = info.objectData.get();
    if (!dragged || dragged == &object() || dragged->parent() != object().parent()) return false;
    JGamePlayContext* c = mContext.get();
    // Without a context the swap is still allowed; Exchange then reports it to nobody.
    if (!c) return true;
    c->EnsureStarted();
    return !c->IsInert() && !c->IsWon();
}

void JExchangeCom::OnDrop(DragDataInfo& info) {
    if (eng::Object* dragged = info.objectData.get()) Exchange(*dragged);
}

void JExchangeCom::Exchange(eng::Object& dragged) {
    eng::Object& target = object();
    dragged.setActive(true);
    const eng::Vec3 a = dragged.transform().position(), b = target.transform().position();
    dragged.transform().setPosition(b);
    target.transform().setPosition(a);
    target.setActive(true);
    const int i = dragged.siblingIndex(), j = target.siblingIndex();
    // Reported before either sibling index changes, so i and j name the places as they stood
    // before the swap.
    if (auto* c = mContext.get()) c->UpdateItem(GamePlayArgs{i, j});
    dragged.setSiblingIndex(j);
    target.setSiblingIndex(i);
    auto* sa = dragged.get<eng::render::SpriteRenderer>();
    auto* sb = target.get<eng::render::SpriteRenderer>();
    if (sa && sb) std::swap(sa->sortingOrder, sb->sortingOrder);
}

}  // namespace Tesk
