// Zooms its camera onto a point of interest and back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng::render {
class Camera;
}

namespace Tesk {

class Camera_Move_Size : public eng::Component {
public:
    float cameraSize = 3;  // the zoomed orthographic size
    eng::Vec3 pos;         // the zoomed local position
    float time = 1;        // seconds each way

    float mOriginSize = 5;
    eng::Vec3 mOriginPos;
    bool mIsRun = false;  // zooming in
    bool isRun2 = false;  // zooming back
    float mTimer = 0, mRate = 0;
    float mReSize = 0;
    eng::Vec3 mRePos;
    eng::Ref<eng::render::Camera> mCamera;

    void AnimFunc();
    void ReAnimFunc();
    // Zoomed in (or on the way) and not yet back.
    bool zoomed() const { return zoomed_; }

    void update() override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;

private:
    float rate() const;
    bool zoomed_ = false;
};

}  // namespace Tesk
