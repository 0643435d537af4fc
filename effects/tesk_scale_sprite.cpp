/*
 * Scales a sprite while it is held and turns left-button pointer events into callbacks. Press and
 * release compute the scale from mInitScale, cached in awake, so repeated presses never add up.
 * m_isDown links the pointer handlers to onLoop, which the scheduler calls between enable and
 * disable.
 */
#include "effects/tesk_scale_sprite.h"

#include "audio/vt_audio_manager.h"
#include "effects/j_sprite_gray.h"
#include "engine/core/object.h"
#include "framework/schedule/vt_schedule.h"

namespace Tesk {

void TeskScaleSprite::awake() {
    mInitScale = transform().localScale();
    if (mSp) return;
    mSp = object().get<eng::render::SpriteRenderer>();
    if (auto* sp = mSp.get())
        sp->material =
            std::make_shared<eng::render::Material>(std::string(eng::render::shaders::kUiDefault));
    // The flag may have changed before mSp was set, when applyGray had no renderer to work on.
    applyGray();
}

void TeskScaleSprite::interactable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    applyGray();
}

void TeskScaleSprite::applyGray() {
    if (auto* sp = mSp.get()) setSpriteGray(*sp, !m_Interactable);
}

void TeskScaleSprite::onEnable() {
    m_isDown = false;
    // Read only here, so a change to the flag takes effect at the next enable.
    if (m_isLongPress)
        Vantor::VTSchedule::SP().AddScheduleEntry(
            Vantor::VTLoopHandler::Bind(&TeskScaleSprite::onLoop, this), this, 500, false);
}

void TeskScaleSprite::onDisable() {
    // A press cut short by hiding the sprite must not leave it shrunk.
    if (m_isDown) transform().setLocalScale(mInitScale);
    m_isDown = false;
    Vantor::VTSchedule::SP().RemoveSchedule(
        Vantor::VTLoopHandler::Bind(&TeskScaleSprite::onLoop, this), this);
}

void TeskScaleSprite::onDestroy() {
    Vantor::VTSchedule::SP().RemoveAllSchedule(this);
}

bool TeskScaleSprite::accepts(const eng::PointerEventData& data) const {
    // Touches carry the left button too.
    return m_Interactable && data.button == eng::PointerButton::Left;
}

void TeskScaleSprite::onPointerDown(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    const eng::Vec3 s = mInitScale;
    // The offset is added, not multiplied: at -0.05 a scale of 1 becomes 0.95 and 2 becomes 1.95.
    transform().setLocalScale({s.x + offsetScale, s.y + offsetScale, s.z + offsetScale});
    m_isDown = true;
    pointDwon.Invoke();
}

void TeskScaleSprite::onPointerUp(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    transform().setLocalScale(mInitScale);
    m_isDown = false;
    pointUp.Invoke();
}

void TeskScaleSprite::onPointerClick(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    if (!BtnAudio.empty() && Vantor::VTAudioManager::Exists())
        Vantor::VTAudioManager::SP().PlaySound(BtnAudio, false);
    onClick.Invoke();
}

void TeskScaleSprite::onLoop(float) {
    // Fires on every tick that finds the sprite held, so one long hold can invoke it repeatedly.
    if (m_isDown) onLongPress.Invoke();
}

}  // namespace Tesk
