/*
 * Swaps the renderer's picture to sSp on a left press and back to the one found in awake on
 * release or disable, and passes presses, releases and clicks on as callbacks.
 */
#include "effects/tesk_texture_sprite.h"

#include "engine/core/object.h"

namespace Tesk {

void TeskTextureSprite::awake() {
    sp_ = object().get<eng::render::SpriteRenderer>();
    // Remembered once: a picture given to the renderer later is replaced by this one at the next
    // release or disable.
    if (auto* sp = sp_.get()) mOriginSp = sp->sprite;
}

void TeskTextureSprite::onPointerDown(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    if (auto* sp = sp_.get()) sp->sprite = sSp;
    pointDwon.Invoke();
}

void TeskTextureSprite::onPointerUp(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    if (auto* sp = sp_.get()) sp->sprite = mOriginSp;
    pointUp.Invoke();
}

void TeskTextureSprite::onPointerClick(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    onClick.Invoke();
}

void TeskTextureSprite::onDisable() {
    if (auto* sp = sp_.get()) sp->sprite = mOriginSp;
}

}  // namespace Tesk
