// Bobs its object gently up and down about where it started.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tesk {

class ObjectFloatBase : public eng::Component {
public:
    eng::Vec2 mStartPos;
    float mRadianX = 0, mRadianY = 0;  // phase; only x is used
    bool mIsRuning = false;
    float mDelayTime = 0;

    void StartFloat();
    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override { onStart(); }
    void onEnable() override { StartFloat(); }
    void onDisable() override;
    virtual void onStart();
    virtual void floatStep() {}

    float startZ_ = 0;

private:
    eng::Routine startLater();
};

class ObjectFloat : public ObjectFloatBase {
public:
    float mRange = 0.1f;
    float mPerRadian = 0.03f;  // phase a frame, not a second

protected:
    void floatStep() override;
};

}  // namespace Tesk
