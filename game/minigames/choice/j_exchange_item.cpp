/*
 * Swaps the values of two cells picked by two taps. The first tap stores the selection, and the
 * second clears it, reads both values and writes them back crosswise. Items are taken by the
 * JGamePlayCell on their object, not by their own class. JExchangeItem_GameObject leaves isChoosed
 * unset, so a selected item still reports taps and can be cancelled.
 */
#include "game/minigames/choice/j_exchange_item.h"

#include "game/minigames/core/game_play_types.h"
#include "game/minigames/core/i_addtion.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

void JExchangeItem_GameObject::OnChoosed() {
    if (auto* m = chooseItem.get()) {
        // Moved before it is activated, so the marker does not appear at its previous place.
        m->transform().setPosition(transform().position());
        m->setActive(true);
    }
    JChooseItemBase::OnChoosed();
}

void JExchangeItem_GameObject::UnChoose() {
    if (auto* m = chooseItem.get()) m->setActive(false);
}

bool JExchangeItemManager::Accepts(const JChooseItemBase& item) const {
    return item.object().get<JGamePlayCell>() != nullptr;
}

JGamePlayCell* JExchangeItemManager::CellOf(JChooseItemBase& item) {
    return item.object().get<JGamePlayCell>();
}

void JExchangeItemManager::OnItemChoose(JChooseItemBase& item) {
    JChooseItemBase* selected = mChooseItem.get();
    JGamePlayCell* tapped = CellOf(item);
    // The item has already run its OnChoosed by now, so a refused tap must undo what that showed.
    if (!tapped || !tapped->Context() || tapped->Context()->IsWon()) {
        item.UnChoose();
        return;
    }
    if (!selected) {
        mChooseItem = &item;
        return;
    }
    selected->UnChoose();
    mChooseItem = nullptr;
    if (selected == &item) return;
    JGamePlayCell* first = CellOf(*selected);
    JGamePlayContext* ctx = first ? first->Context() : nullptr;
    if (!ctx) return;
    // Both values are read before either is written. With 3 in the first cell and 5 in the tapped
    // one, a is 3 and b is 5, and each cell then receives the other's number.
    const int a = minigame::ArgInt(Vantor::VTEventArgs{first->GetValueByIndex(first->index)}, 0);
    const int b = minigame::ArgInt(Vantor::VTEventArgs{tapped->GetValueByIndex(tapped->index)}, 0);
    // The first half of the swap is entered without a judge: judged alone it
    // would report a loss in the frame the second half wins.
    ctx->UpdateItem(minigame::CellArgs(first->index, first->isUp, b));
    if (auto* add = first->gamePlayAddtion.get()) {
        add->addtionCallBack = nullptr;
        add->ChangeFunc(Vantor::VTEventArgs{Vantor::VTBox(first->index), Vantor::VTBox(first->isUp),
                                            ctx->GetValueByIndex(first->index)});
    }
    tapped->UpdateItem(a);
}

void JExchangeItemManager::ResetAll() {
    if (auto* s = mChooseItem.get()) s->UnChoose();
    mChooseItem = nullptr;
    JChooseItemManager::ResetAll();
}

}  // namespace Tesk
