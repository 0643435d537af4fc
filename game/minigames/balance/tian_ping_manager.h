// The balance scale: the beam with its two pans. The level's machine puts
// weights on a pan (JTianPingPush); a tap on a pan takes its last weight off
// and gives back what was dropped for it: the loose scene object, or the bag
// item. The beam tilts 6 degrees per unit of difference, at most 30.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
}

namespace Tesk {

class JTianPingPlate;

// One weight on a pan: its value, the scene object dropped for it (may be
// empty) and the bag item it used up (0: none).
struct TianPingItem {
    int value = 0;
    eng::Ref<eng::Object> go;
    int itemID = 0;
};

class JTianPingManager : public eng::Component {
public:
    static constexpr int kDegreesPerUnit = 6;
    static constexpr int kMaxDegrees = 30;

    // The two pans, index 0 left, index 1 right; they hang level.
    std::vector<eng::Ref<eng::Object>> noRotateObjs;
    std::vector<TianPingItem> leftGo, rightGo;  // last put on top
    // The object of the most recent drop (kept for the machines that read it).
    eng::Ref<eng::Object> dropItemGo;

    // The scene's balance while it exists, else null.
    static JTianPingManager* Instance();

    // A weight of `value` on a pan. It takes the oldest drop not yet weighed
    // (so two drops before one weight keep both) and, when `itemID` is above
    // 0, the bag item it used up, given back when the weight comes off.
    void PushTianPingItem(bool isLeft, int value, int itemID = 0);
    void PopItem(bool isLeft);
    void PopAllItem();
    int GetOffsetValue() const;
    // Both pans together, to tell an empty scale from a balanced one.
    int GetTotalValue() const;
    int Count(bool isLeft) const { return static_cast<int>((isLeft ? leftGo : rightGo).size()); }
    void UpdateItem();
    void SetNoRotate();
    void ResetFunc();
    // The weights now on the pans stay spent: their bag items are not given
    // back (a solved balance keeps its weights), and taps take nothing off.
    void KeepWeights();
    bool Kept() const { return kept_; }
    // Drops not yet weighed (the oldest first).
    size_t PendingDrops() const { return pending_.size(); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void giveBack(TianPingItem& item);
    std::deque<eng::Ref<eng::Object>> pending_;
    bool kept_ = false;
};

}  // namespace Tesk
