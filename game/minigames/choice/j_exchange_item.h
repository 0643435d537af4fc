// The value swap: tap one cell of a table-driven puzzle, then another; the
// two cells trade values, and the context judges.
#pragma once

#include "engine/core/object.h"
#include "game/minigames/choice/j_choose_item.h"

namespace Tesk {

class JGamePlayCell;

// Shows its marker at the item while it is the selection.
class JExchangeItem_GameObject : public JChooseItemBase {
public:
    eng::Ref<eng::Object> chooseItem;
    void OnChoosed() override;
    void UnChoose() override;
    void ResetFunc() override { UnChoose(); }
};

class JExchangeItemManager : public JChooseItemManager {
public:
    void OnItemChoose(JChooseItemBase& item) override;
    void ResetAll() override;

protected:
    bool Accepts(const JChooseItemBase& item) const override;

private:
    static JGamePlayCell* CellOf(JChooseItemBase& item);
};

}  // namespace Tesk
