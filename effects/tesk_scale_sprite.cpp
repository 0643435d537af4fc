/*
 * Turns pointer events on a sprite into scale changes, a sound and callbacks. Pointer down opens a
 * press in m_isDown and heldFor_, release closes it, and the scheduled onLoop adds up the time
 * held to report long presses. watchLongPress registers that loop with the schedule, and watching_
 * keeps it from being registered twice.
 */
#include "effects/tesk_scale_sprite.h"

#include "audio/vt_audio_manager.h"
#include "effects/effect_material.h"
#include "effects/j_sprite_gray.h"
#include "engine/core/object.h"
#include "framework/schedule/vt_schedule.h"

namespace Tesk {

void TeskScaleSprite::awake() {
    mInitScale = transform().localScale();
    if (mSp) return;
    mSp = object().get<eng::render::SpriteRenderer>();
    // Shared with the renderer's other effect components (gray mode).
    if (auto* sp = mSp.get()) effectMaterial(sp->material, eng::render::shaders::kUiDefault);
    applyGray();
}

void TeskScaleSprite::interactable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    // A sprite that stops being pressable lets go: no more long presses.
    if (!v) release();
    applyGray();
}

void TeskScaleSprite::isLongPress(bool v) {
    m_isLongPress = v;
    // Asked while disabled, only the flag is kept and onEnable registers the loop later.
    watchLongPress(v && isActiveAndEnabled());
}

void TeskScaleSprite::release() {
    // The scale is touched only if a press changed it, so hiding an unpressed sprite keeps a scale
    // set elsewhere.
    if (m_isDown) transform().setLocalScale(mInitScale);
    m_isDown = false;
    heldFor_ = 0;
}

void TeskScaleSprite::watchLongPress(bool on) {
    if (on == watching_) return;
    watching_ = on;
    const auto handler = Vantor::VTLoopHandler::Bind(&TeskScaleSprite::onLoop, this);
    if (on)
        Vantor::VTSchedule::SP().AddScheduleEntry(handler, this, 500, false);
    else
        Vantor::VTSchedule::SP().RemoveSchedule(handler, this);
}

void TeskScaleSprite::applyGray() {
    if (auto* sp = mSp.get()) setSpriteGray(*sp, !m_Interactable);
}

void TeskScaleSprite::onEnable() {
    m_isDown = false;
    heldFor_ = 0;
    watchLongPress(m_isLongPress);
}

void TeskScaleSprite::onDisable() {
    // A press cut short by hiding the sprite must not leave it shrunk.
    release();
    watchLongPress(false);
}

void TeskScaleSprite::onDestroy() {
    // Cleared by hand because RemoveAllSchedule does not go through watchLongPress.
    watching_ = false;
    Vantor::VTSchedule::SP().RemoveAllSchedule(this);
}

bool TeskScaleSprite::accepts(const eng::PointerEventData& data) const {
    // Touches carry the left button too.
    return m_Interactable && data.button == eng::PointerButton::Left;
}

void TeskScaleSprite::onPointerDown(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    // Measured from the scale taken in awake, not the current one, so a repeated press does not
    // shrink it further: 1 becomes 0.95 by default each time.
    const eng::Vec3 s = mInitScale;
    transform().setLocalScale({s.x + offsetScale, s.y + offsetScale, s.z + offsetScale});
    m_isDown = true;
    heldFor_ = 0;
    pointDwon.Invoke();
}

void TeskScaleSprite::onPointerUp(eng::PointerEventData& data) {
    // A sprite made non-interactable while held sends no pointUp; interactable has already
    // released it.
    if (!accepts(data)) return;
    release();
    pointUp.Invoke();
}

void TeskScaleSprite::onPointerClick(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    if (!BtnAudio.empty() && Vantor::VTAudioManager::Exists())
        Vantor::VTAudioManager::SP().PlaySound(BtnAudio, false);
    onClick.Invoke();
}

void TeskScaleSprite::onLoop(float dt) {
    if (!m_isDown || !m_Interactable) return;
    heldFor_ += dt;
    // heldFor_ keeps growing past the delay, which is what repeats the report.
    if (heldFor_ >= longPressDelay) onLongPress.Invoke();
}

}  // namespace Tesk
