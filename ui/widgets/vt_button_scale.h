// A button that grows while pressed and reports its click one frame late.
#pragma once

#include <memory>

#include "engine/gui/graphic.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite.h"
#include "ui/widgets/vt_callback_list.h"

namespace Vantor {

// Presses, releases and clicks all pass through accepts, so they count only for the left button
// while m_Interactable is true.
class VTButtonScale : public eng::Component,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerClickHandler {
public:
    // Local x and y scale while pressed: 1.1 is a tenth larger than the 1 set on release.
    float scale = 1.1f;
    std::string BtnAudio;  // carried for the panels; this button plays nothing
    std::string LongAudio;
    // Read in onEnable to decide whether the long-press schedule entry is added.
    bool m_isLongPress = false;
    VTCallbackList<> onClick;
    VTCallbackList<> onLongPress;
    eng::Ref<eng::gui::Image> m_image;
    bool m_Interactable = true;
    // Cleared on enable and on disable, so a press cut short by disabling does not carry over.
    bool m_isDown = false;

    bool isLongPress() const { return m_isLongPress; }
    void isLongPress(bool v) { m_isLongPress = v; }
    bool interactable() const { return m_Interactable; }
    void interactable(bool v);

    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;
    void onPointerClick(eng::PointerEventData& data) override;
    // Schedule callback; dt is ignored and only m_isDown decides.
    void onLoop(float dt);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool accepts(const eng::PointerEventData& data) const;
};

}  // namespace Vantor
