#include "effects/camera_move_size.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace Tesk {

void Camera_Move_Size::awake() {
    mCamera = object().get<eng::render::Camera>();
    if (auto* cam = mCamera.get()) mOriginSize = cam->orthographicSize;
    mOriginPos = transform().localPosition();
}

void Camera_Move_Size::AnimFunc() {
    auto* cam = mCamera.get();
    if (!cam) {
        eng::log::warn(object().path(), ": Camera_Move_Size has no camera to zoom");
        return;
    }
    // The way back leads to where the camera stands now (the stage the player
    // is on), not where it stood when the scene began. A second zoom while
    // zoomed keeps the first place.
    if (!zoomed_) {
        mOriginSize = cam->orthographicSize;
        mOriginPos = transform().localPosition();
    }
    zoomed_ = true;
    isRun2 = false;
    mIsRun = true;
    mTimer = 0;
}

void Camera_Move_Size::ReAnimFunc() {
    auto* cam = mCamera.get();
    if (!cam || !zoomed_) return;  // never zoomed: nothing to go back to
    mReSize = cam->orthographicSize;
    mRePos = transform().localPosition();
    mIsRun = false;
    isRun2 = true;
    mTimer = 0;
}

float Camera_Move_Size::rate() const {
    return time > 0 ? std::min(mTimer / time, 1.0f) : 1.0f;
}

void Camera_Move_Size::update() {
    auto* cam = mCamera.get();
    if (!cam) return;
    const float dt = world().time().delta;
    if (isRun2) {
        mTimer += dt;
        mRate = rate();
        cam->orthographicSize = eng::lerp(mReSize, mOriginSize, mRate);
        transform().setLocalPosition(eng::lerp(mRePos, mOriginPos, mRate));
        if (mRate >= 1) {
            isRun2 = false;
            zoomed_ = false;
        }
        return;
    }
    if (mIsRun) {
        mTimer += dt;
        mRate = rate();
        cam->orthographicSize = eng::lerp(mOriginSize, cameraSize, mRate);
        transform().setLocalPosition(eng::lerp(mOriginPos, pos, mRate));
        if (mRate >= 1) mIsRun = false;
    }
}

bool Camera_Move_Size::receiveMessage(std::string_view name, const std::any&) {
    if (name == "AnimFunc")
        AnimFunc();
    else if (name == "ReAnimFunc")
        ReAnimFunc();
    else
        return false;
    return true;
}

}  // namespace Tesk
