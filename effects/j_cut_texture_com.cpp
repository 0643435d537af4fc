/*
 * A delayed routine sets mIsRun; update then counts time and steps mIndex, leaving it to the
 * derived type's UpdateTexture to show the frame.
 */
#include "effects/j_cut_texture_com.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Tesk {

void JCutTextureCom::onEnable() {
    startRoutine(runLater(), "cutTexture");
}

void JCutTextureCom::onDisable() {
    stopRoutine("cutTexture");
    mIsRun = false;
}

eng::Routine JCutTextureCom::runLater() {
    co_await eng::waitSeconds(delayTime);
    mIsRun = true;
}

void JCutTextureCom::update() {
    if (!mIsRun || mArrayLength < 1) return;
    mTimer += world().time().delta;
    if (mTimer < intervalTime) return;
    // One frame at most per engine frame; a zero interval must not pile up time.
    mTimer = intervalTime > 0 ? mTimer - intervalTime : 0;
    // With three frames mIndex goes 0, 1, 2, 0, so the first step already shows frame 1.
    mIndex = mIndex + 1 >= mArrayLength ? 0 : mIndex + 1;
    UpdateTexture();
}

void JCutTextureCom_Sp::awake() {
    mArrayLength = static_cast<int>(spArray.size());
    if (!mSpr) mSpr = object().get<eng::render::SpriteRenderer>();
}

void JCutTextureCom_Sp::UpdateTexture() {
    auto* sp = mSpr.get();
    // spArray may have changed since awake counted it, so the index is checked again.
    if (!sp || mIndex < 0 || mIndex >= static_cast<int>(spArray.size())) return;
    sp->sprite = spArray[static_cast<size_t>(mIndex)];
}

}  // namespace Tesk
