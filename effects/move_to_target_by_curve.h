// Flies its object along a quadratic curve to a target, shrinking on the way
// and turning along the path; on arrival it switches the machine on its own
// object to "S_End".
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Fsm;
class Object;
}  // namespace eng

namespace Tesk {

class MoveToTargetByCurve : public eng::Component {
public:
    float speed = 5;                     // world units a second along the path
    eng::Ref<eng::Object> controlTrans;  // its local position is the control point
    eng::Ref<eng::Object> mTargetTrans;  // its local position is the end
    float mTargetScale = 1;
    int mContrlPoints = 20;  // path samples
    bool mIsRotate = true;
    float mOffsetRange = 0;  // random spread of end and control point
    bool isFlip = false;     // carried for the authors, never read

    std::string fsmName = "S_End";
    eng::Ref<eng::Fsm> mFsm;
    std::vector<eng::Vec3> pointsList;
    eng::Vec3 mOringinPos, mOringinRotate;
    bool isRun = false;
    int index = 0;
    float mOffsetScale = 0;

    void StartFunc();
    void StopFunc();
    void ResetFunc();
    void MoveEnd();

    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void onEnable() override;

private:
    eng::Vec3 originScale_{1, 1, 1};
};

}  // namespace Tesk
