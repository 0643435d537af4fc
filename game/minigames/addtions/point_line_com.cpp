/*
 * Draws a line gradually by driving its sprite's cut fill from 0 to 1. LerpFunc works out the rate
 * and stores the callback, and update then adds to the fill by frame time until it is full.
 */
#include "game/minigames/addtions/point_line_com.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

void PointLineCom::awake() {
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) standSiz = sr->drawnSize().x;
}

void PointLineCom::SetFill(float f) {
    mFill = std::clamp(f, 0.0f, 1.0f);
    auto* sr = object().get<eng::render::SpriteRenderer>();
    if (!sr) return;
    eng::render::Material& m = sr->ownMaterial();
    // A material that already has one of the two cut effects keeps it; only others are switched to
    // the plain one.
    if (m.effect() != eng::render::Effect::CutUv && m.effect() != eng::render::Effect::CutUvAlpha)
        m.setShader(std::string(eng::render::shaders::kCutUv));
    m.setFloat("_FillAmount", mFill);
}

void PointLineCom::LerpFunc(std::function<void()> callback) {
    mCallBack = std::move(callback);
    mTimer = 0;
    auto* sr = object().get<eng::render::SpriteRenderer>();
    const float width = sr ? sr->drawnSize().x : 0;
    // Written as negated tests so that a NaN also ends here and never reaches the division below.
    if (!(speed > 0) || !(standSiz > 0) || !(width > 0)) {
        // No speed or no length to grow over: drawn whole at once.
        eng::log::warn("PointLineCom (", object().path(), "): speed ", speed, ", template width ",
                       standSiz, ", width ", width, ": the line is drawn whole");
        SetFill(1);
        mRunning = false;
        if (auto cb = std::exchange(mCallBack, nullptr)) cb();
        return;
    }
    // With speed 2, a template width of 100 and a width of 400 the step is 0.5, so the line takes
    // 2 seconds.
    mStep = speed * standSiz / width;
    mRunning = true;
    SetFill(0);
}

void PointLineCom::update() {
    if (!mRunning) return;
    mTimer += mStep * world().time().delta;
    SetFill(mTimer);
    if (mFill < 1) return;
    mRunning = false;
    // The callback is moved out before it runs, so it may call LerpFunc again without its new
    // callback being wiped.
    if (auto cb = std::exchange(mCallBack, nullptr)) cb();
}

void PointLineCom::JumpFunc() {
    mRunning = false;
    mCallBack = nullptr;
    SetFill(1);
}

void PointLineCom::ResetFunc() {
    mRunning = false;
    SetFill(0);
}

}  // namespace Tesk
