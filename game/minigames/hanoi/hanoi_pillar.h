// One pillar of a Tower of Hanoi: a stack of disc ids (0 the smallest), top
// first when listed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace eng {
class Object;
}

namespace Tesk {

class JHanoiPillar {
public:
    std::vector<int> mIDStack;  // back() is the top disc
    std::function<void(const std::vector<int>&, JHanoiPillar&)> UpdateItemCallBack;
    std::function<void(int, JHanoiPillar&)> JudgeCallBack;

    // Fills the pillar from a list, top first.
    void InitFunc(const std::vector<int>& list);
    // Refuses a larger disc on a smaller one and a disc already held.
    bool PushHanoiItem(int id);
    void PopHanoiItem();
    int GetHanoiItem() const { return mIDStack.empty() ? -1 : mIDStack.back(); }
    void UpdateItem();
    void JudgeFunc();
    std::vector<int> GetIDArray() const;  // top first
    int Count() const { return static_cast<int>(mIDStack.size()); }
    // Played when a disc leaves the pillar.
    std::function<void()> onPop;
};

struct JHanoiPillarData {
    eng::Ref<eng::Object> go;
    std::shared_ptr<JHanoiPillar> hanoi;
};

}  // namespace Tesk
