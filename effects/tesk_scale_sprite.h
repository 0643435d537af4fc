// A scene sprite that works as a button: it shrinks a little while pressed,
// plays its sound and reports clicks, presses and (when asked) long presses.
// A non-interactable one is drawn gray and ignores the pointer. Long presses
// are reported every frame once the sprite has been held `longPressDelay`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite_renderer.h"
#include "ui/widgets/vt_callback_list.h"

namespace Tesk {

class TeskScaleSprite : public eng::Component,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler,
                        public eng::PointerClickHandler {
public:
    float offsetScale = -0.05f;
    eng::Vec3 mInitScale{1, 1, 1};
    std::string BtnAudio;   // played on a click when set
    std::string LongAudio;  // carried for the authors, never played
    bool m_isLongPress = false;
    float longPressDelay = 0.5f;  // held this long before long presses are reported
    // Bound by authors and code; kept until cleared, invoked on the main thread.
    Vantor::VTCallbackList<> onClick, pointDwon, pointUp, onLongPress;
    eng::Ref<eng::render::SpriteRenderer> mSp;
    bool m_Interactable = true;
    bool m_isDown = false;

    bool interactable() const { return m_Interactable; }
    void interactable(bool v);
    bool isLongPress() const { return m_isLongPress; }
    void isLongPress(bool v);

    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;
    void onPointerClick(eng::PointerEventData& data) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool accepts(const eng::PointerEventData& data) const;
    void onLoop(float dt);
    void applyGray();
    void release();
    void watchLongPress(bool on);
    float heldFor_ = 0;
    bool watching_ = false;
};

}  // namespace Tesk
