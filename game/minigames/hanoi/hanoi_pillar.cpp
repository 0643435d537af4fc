/*
 * Keeps one pillar's discs as a stack and reports changes to its owner through optional callbacks.
 * The stack is stored bottom first while lists travel top first, so InitFunc and GetIDArray both
 * reverse.
 */
#include "game/minigames/hanoi/hanoi_pillar.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Tesk {

// The list {0, 2}, top first, becomes the stack 2, 0, which leaves disc 0 at back().
void JHanoiPillar::InitFunc(const std::vector<int>& list) {
    mIDStack.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) mIDStack.push_back(*it);
    UpdateItem();
}

bool JHanoiPillar::PushHanoiItem(int id) {
    if (!mIDStack.empty() && mIDStack.back() < id) {
        // "A larger one cannot go on a smaller one!"
        ENG_DEBUG("\u5927\u7684\u4e0d\u80fd\u653e\u5728\u5c0f\u7684\u4e0a\u9762!", id, "   ",
                  mIDStack.back());
        return false;
    }
    if (std::find(mIDStack.begin(), mIDStack.end(), id) != mIDStack.end()) {
        // "The pillar already holds this item; why add it "
        ENG_DEBUG(
            "\u67f1\u5b50\u4e2d\u5df2\u5305\u542b\u8fd9\u4e2aitem\uff0c\u4e3a\u4f55\u4f1a"
            "\u6dfb\u52a0 ",
            id);
        return false;
    }
    mIDStack.push_back(id);
    UpdateItem();
    return true;
}

void JHanoiPillar::PopHanoiItem() {
    // The callback runs before the pop, so the leaving disc is still on top, and it runs for an
    // empty pillar too.
    if (onPop) onPop();
    if (!mIDStack.empty()) mIDStack.pop_back();
    UpdateItem();
}

void JHanoiPillar::UpdateItem() {
    if (UpdateItemCallBack) UpdateItemCallBack(GetIDArray(), *this);
}

void JHanoiPillar::JudgeFunc() {
    if (JudgeCallBack) JudgeCallBack(Count(), *this);
}

std::vector<int> JHanoiPillar::GetIDArray() const {
    return {mIDStack.rbegin(), mIDStack.rend()};
}

}  // namespace Tesk
