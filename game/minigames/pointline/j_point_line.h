// Point and line: start at a shape node, tap node after node, and end on
// the node of the same shape; a path ending on another shape wipes the
// board. Four joined pairs win.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/minigames/choice/j_choose_item.h"

namespace Tesk {

struct JRecoverObj;
class PointLineCom;

enum class PLHeadNodeType {
    Type_Not = 0,
    Type_Cube = 1,
    Type_Triangle = 2,
    Type_Circle = 3,
    Type_Cross = 4
};

class JPonitLineItem : public JChooseItemBase {
public:
    PLHeadNodeType plHeadNodeType = PLHeadNodeType::Type_Not;
    bool isLimited = false;
    std::vector<eng::Ref<JPonitLineItem>> relevItemAry;
    eng::Ref<eng::Object> headChoose;

    bool IsHead() const { return plHeadNodeType != PLHeadNodeType::Type_Not; }
    void ShowHead();
    void UnChoose() override;
    void ResetFunc() override;
};

class JPointLineManager : public JChooseItemManager {
public:
    static constexpr int kPairs = 4;

    eng::Ref<eng::Object> linePrefab;
    std::vector<std::shared_ptr<JRecoverObj>> mObjList;
    eng::Ref<PointLineCom> mLastCom;
    PLHeadNodeType mLastHeadType = PLHeadNodeType::Type_Not;
    int mHeadCount = 0;

    void OnItemChoose(JChooseItemBase& item) override;
    void ResetAll() override;
    // A line is still growing: taps wait for it.
    bool Growing() const;
    // The last node tapped while a line grew, taken when it arrives.
    eng::Ref<JPonitLineItem> mPending;
    // The angle of the line from p to q against the x axis, in degrees.
    static float LineAngle(eng::Vec3 p, eng::Vec3 q);

protected:
    bool Accepts(const JChooseItemBase& item) const override {
        return dynamic_cast<const JPonitLineItem*>(&item) != nullptr;
    }
    void onDestroy() override;

private:
    void DrawLine(JPonitLineItem& from, JPonitLineItem& to);
    void Arrive(JPonitLineItem& node);
};

}  // namespace Tesk
