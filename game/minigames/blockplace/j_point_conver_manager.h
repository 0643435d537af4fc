// The block placement's grid: blocks (JPointConverItem, at most as many as
// the save has slots) are put on its points and refused where they would
// leave it or overlap. Hints (JGrideAuxiliaryManager) hear every placement.
// Positions are in the manager's own space, so the puzzle may stand on any
// stage.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/blockplace/j_point_conver_layout.h"

namespace Tesk {

class JPointConverItem;

class JPointConverManager : public eng::Component {
public:
    using LayoutCallBack = std::function<void(const std::vector<std::vector<int>>&)>;

    int widthSize = 0;
    int heightSize = 0;
    eng::Ref<eng::Object> beginPos;  // its position is point (0, 0)
    float offsetX = 1;
    float offsetY = 1;

    std::vector<const JPointConverItemInfo*> mItemInfos;  // placed records (owned by the blocks)
    JPointConverLayout layout;
    // Listeners of the coverage, kept until the manager goes (the hint
    // manager of the same puzzle adds one).
    std::vector<LayoutCallBack> layoutUpdateCallBack;
    std::vector<eng::Ref<JPointConverItem>> mItems;

    static JPointConverManager* Instance();

    void AddFunc(const JPointConverItemInfo& record);
    void RemoveFunc(const JPointConverItemInfo& record);
    bool IsCanPlace(const JPointConverItemInfo& record) const;
    void InitInfoPos(JPointConverItemInfo& record) const;
    void LoadFromSave();
    void NotifyLayout();
    // True while the saved blocks are being put back (LoadFromSave).
    bool Loading() const { return loading_; }

    // Between the manager's space and the world.
    eng::Vec2 ToLocal(eng::Vec3 world) const;
    eng::Vec3 ToWorld(eng::Vec2 local) const;
    // The save's block slots (grown to three when a save held fewer), or
    // null without the game root.
    std::vector<std::optional<JPointConverItemInfo>>* Slots() const;
    // Writes a placed block's record into its slot; a slot past the save's
    // three is refused with a warning.
    void SaveBlock(int saveIndex, const JPointConverItemInfo& record) const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool loading_ = false;
    template <class Fn>
    void forPoints(const JPointConverItemInfo& record, Fn&& fn) const;
};

}  // namespace Tesk
