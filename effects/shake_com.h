// Shakes: random offsets of position or rotation for a short time, the
// amplitude optionally dying away; the object is put back when it ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tesk {

class JShakeComBase : public eng::Component {
public:
    bool mIsRun = false;
    float shakeTime = 0.3f;
    float shakeAmount = 0.7f;
    bool isAmountLess = false;  // the amplitude decays
    float mRunTime = 0;
    float mShakeAmount = 0;
    float mOffsetAmountLess = 0;  // decay a frame

    virtual void InitFunc();   // stop
    virtual void RunFunc();    // start, with the time already run
    virtual void ReRunFunc();  // a full shake from the start

    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override { onStart(); }
    virtual void onStart() {}
    virtual void shakeStep() {}
    // Amplitude and decay from the author's values.
    void initAmount();
};

class JShakeCom_Pos : public JShakeComBase {
public:
    eng::Vec3 mPos, mInitPos;
    bool isHorizontal = true, isVertical = true;

    void InitFunc() override;
    void RunFunc() override;
    void ReRunFunc() override;

protected:
    void onStart() override;
    void shakeStep() override;
    // A shake cut short by hiding its object puts the object back.
    void onDisable() override;

private:
    void takeStart();
    bool hasStart_ = false;
};

// The positional shake as a component of its own name.
class ShakeCom : public JShakeCom_Pos {};

enum class RotateAxis : int { Axis_Z = 0, Axis_X = 1, Axis_Y = 2 };

class JShakeCom_Rotate : public JShakeComBase {
public:
    bool isLoop = false;  // shake until stopped
    RotateAxis rotateAxis = RotateAxis::Axis_Z;
    eng::Vec3 mRotate, mInitRotate;

    void InitFunc() override;
    void RunFunc() override;
    void ReRunFunc() override;

protected:
    void onStart() override;
    void shakeStep() override;
    void onEnable() override { RunFunc(); }
    void onDisable() override;

private:
    void takeStart();
    bool hasStart_ = false;
};

}  // namespace Tesk
