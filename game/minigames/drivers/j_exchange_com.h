// A picture-swap target: a piece dropped on another piece of the same parent
// changes places with it, and the context above (a GamePinTu) is told which
// two sibling positions swapped. The pieces' sibling order is the state.
#pragma once

#include "engine/core/ref.h"
#include "game/rooms/drag.h"

namespace Tesk {

class JGamePlayContext;

class JExchangeCom : public DropComponent {
public:
    eng::Ref<JGamePlayContext> mContext;

    // Takes a piece of the same parent while the puzzle still plays; a
    // refused piece goes back where it came from.
    bool DropJudge(DragDataInfo& info) override;
    void OnDrop(DragDataInfo& info) override;
    // The swap itself (also for tests and other drivers).
    void Exchange(eng::Object& dragged);

protected:
    void awake() override;
};

}  // namespace Tesk
