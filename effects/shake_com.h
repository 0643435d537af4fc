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

    virtual void InitFunc();   // stop, the object back at rest
    virtual void RunFunc();    // start, with the time already run
    virtual void ReRunFunc();  // a full shake from the start

    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override { takeStart(); }
    // A shake cut short by hiding its object puts the object back.
    void onDisable() override;
    virtual void shakeStep() {}
    // The rest the shake returns to, kept from the first frame or the first
    // start (where the object stands then is its rest), and putting it back.
    virtual void keepRest() {}
    virtual void putBack() {}
    // Keeps the rest and the author's amplitude once.
    void takeStart();
    // One frame of shaking run: the amplitude dies away, the time ends it.
    void runClock();

private:
    // Amplitude and decay from the author's values.
    void initAmount();
    bool hasStart_ = false;
};

class JShakeCom_Pos : public JShakeComBase {
public:
    eng::Vec3 mPos, mInitPos;
    bool isHorizontal = true, isVertical = true;

protected:
    void shakeStep() override;
    void keepRest() override;
    void putBack() override;
};

// The positional shake as a component of its own name.
class ShakeCom : public JShakeCom_Pos {};

enum class RotateAxis : int { Axis_Z = 0, Axis_X = 1, Axis_Y = 2 };

class JShakeCom_Rotate : public JShakeComBase {
public:
    bool isLoop = false;  // shake until stopped
    RotateAxis rotateAxis = RotateAxis::Axis_Z;
    eng::Vec3 mRotate, mInitRotate;

protected:
    void shakeStep() override;
    void onEnable() override { RunFunc(); }
    void keepRest() override;
    void putBack() override;
};

}  // namespace Tesk
