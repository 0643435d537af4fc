/*
 * Takes a cell's input to the context, which applies and saves it, then runs the add-on and the
 * judge in the order isBefore selects. The context is looked up on demand and cached.
 */
#include "game/minigames/core/j_game_play_cell.h"

#include "engine/core/object.h"
#include "game/minigames/core/i_addtion.h"
#include "game/minigames/core/j_game_play_context.h"

namespace Tesk {

// A context on the cell's own object is used only when the search from the parent finds none. A
// failed search caches nothing, so the next call tries again.
JGamePlayContext* JGamePlayCell::Context() {
    if (!mContext) {
        eng::Object* parent = object().parent();
        mContext = parent ? parent->getInParent<JGamePlayContext>() : nullptr;
        if (!mContext) mContext = object().get<JGamePlayContext>();
    }
    return mContext.get();
}

void JGamePlayCell::InitFunc(JGamePlayContext& context, int value) {
    mContext = &context;
    if (auto* addtion = gamePlayAddtion.get())
        addtion->Init(GamePlayArgs{index, isUp, value, &context});
}

void JGamePlayCell::ResetFunc(int /*index*/) {
    if (auto* addtion = gamePlayAddtion.get()) addtion->ResetFunc();
}

void JGamePlayCell::UpdateItem(int value) {
    JGamePlayContext* context = Context();
    if (!context) return;
    // This must precede the inert test: a context not yet built has no rule and would drop the
    // first tap.
    context->EnsureStarted();
    // A won or inert puzzle takes no input: its add-ons stay as they are.
    if (context->IsInert() || context->IsWon()) return;
    context->UpdateItem(minigame::CellArgs(index, isUp, value));
    IGamePlayAddtion* addtion = gamePlayAddtion.get();
    if (!addtion) {
        context->JudgeByCheackTime();
        return;
    }
    if (isBefore) {
        // The callback stays stored in the add-on and may run after the context is gone, hence the
        // checked Ref.
        eng::Ref<JGamePlayContext> ref(context);
        addtion->addtionCallBack = [ref] {
            if (auto* c = ref.get()) c->JudgeByCheackTime();
        };
    } else {
        // The judge runs now: the add-on must not run it a second time.
        addtion->addtionCallBack = nullptr;
        context->JudgeByCheackTime();
    }
    // The value is read after the input, and with isBefore off after the judge too, so a
    // GameOrderCount row just emptied shows -1.
    addtion->ChangeFunc(GamePlayArgs{index, isUp, context->GetValueByIndex(index)});
}

Vantor::VTBox JGamePlayCell::GetValueByIndex(int i) const {
    auto* context = mContext.get();
    return context ? context->GetValueByIndex(i) : Vantor::VTBox(-1);
}

void JGamePlayCell::onPointerClick(eng::PointerEventData& /*data*/) {
    if (isResponseClick) UpdateItem(index);
}

bool JGamePlayCell::receiveMessage(std::string_view name, const std::any& arg) {
    if (name != "UpdateItem") return false;
    // Without an int the message enters the cell's own index, as a tap does.
    if (const int* v = std::any_cast<int>(&arg))
        UpdateItem(*v);
    else
        UpdateItem(index);
    return true;
}

}  // namespace Tesk
