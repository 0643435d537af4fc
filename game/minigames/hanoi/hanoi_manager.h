// The Tower of Hanoi: discs dragged between pillars, never a larger one on a
// smaller one; every disc on the third pillar reports "S_Win". The layout is
// the chapter's saved hntList, written after every move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/minigames/hanoi/hanoi_pillar.h"
#include "game/rooms/drag.h"

namespace Tesk {

class JHanoiManager : public eng::Component {
public:
    float itemOffset = 0.3f;
    int initColumnIndex = 0;
    std::vector<std::shared_ptr<eng::Prefab>> prefabArray;
    std::vector<eng::Ref<eng::Object>> pillarRootPos;
    std::string audioName;

    std::vector<eng::Ref<eng::Object>> mGoArray;
    int mColumnCount = 3;
    std::vector<std::shared_ptr<JHanoiPillarData>> mHanoiList;
    std::vector<std::vector<int>> mIDList;

    static JHanoiManager* Instance();

    void ResetFunc();
    void InitFunc();
    void UpdateItem(const std::vector<int>& ids, JHanoiPillar& pillar);
    void OrderChild(eng::Object& anchor);
    eng::Object* GetObjByIndex(int id) const;
    void JudgeFunc(int count, JHanoiPillar& pillar);
    void PlaySound();

    // True once every disc stood on the third pillar; input is refused then.
    bool won() const { return won_; }
    // False when the puzzle could not be built (too few pillars).
    bool usable() const { return usable_; }
    // The pillar whose data this is, or -1 (drag data comes back as void).
    int pillarIndexOf(const void* data) const;
    // Why a saved layout cannot be used, or empty when it can.
    static std::string layoutFault(const std::vector<std::vector<int>>& layout, int pillars,
                                   int discs);

    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void fillPillars(const std::vector<std::vector<int>>& lists);
    void save();
    bool isWinLayout() const;
    bool won_ = false;
    bool usable_ = false;
};

// The drop target on a pillar; also filters ray casts.
class JHanioDropCom : public DropComponent, public Vantor::IVTRaycastFilter {
public:
    bool RaycasetValid = true;
    std::function<void(DragDataInfo&)> dropCallBack;

    bool DropJudge(DragDataInfo& info) override;
    void OnDrop(DragDataInfo& info) override;
    bool IsRaycastValid() override { return RaycasetValid; }
};

// Added to each pillar: starts a drag of its top disc and takes drops.
class JHanoiDrop : public eng::Component {
public:
    std::shared_ptr<JHanoiPillarData> mJHanoiPillarData;

    void InitFunc(std::shared_ptr<JHanoiPillarData> data);
    void OnDrop(DragDataInfo& info);

protected:
    void onDestroy() override;

private:
    void onBeginDrag(eng::PointerEventData& data);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool hooked_ = false;
};

}  // namespace Tesk
