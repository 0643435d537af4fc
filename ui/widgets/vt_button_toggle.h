// A two-state button; "disabled" shows m_disableSp (the sound switch: muted).
#pragma once

#include <memory>

#include "engine/gui/graphic.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite.h"
#include "ui/widgets/vt_callback_list.h"

namespace Vantor {

using SButtonToggleEvent = VTCallbackList<bool>;

class VTButtonToggle : public eng::Component, public eng::PointerClickHandler {
public:
    std::string BtnAudio;  // carried; the panels play it
    // Blocks clicks only; isDisable(bool) can still change the state.
    bool m_interactable = true;
    std::shared_ptr<eng::render::Sprite> m_disableSp;
    // Invoked for clicks only, with the new state.
    SButtonToggleEvent onClick;
    // Invoked from toggle, so it also reports changes made through isDisable(bool).
    SButtonToggleEvent onValueChange;
    eng::Ref<eng::gui::Image> m_image;
    bool m_isDisable = false;

    bool Interactable() const { return m_interactable; }
    void Interactable(bool v) { m_interactable = v; }
    bool isDisable() const { return m_isDisable; }
    void isDisable(bool v);

    void onPointerClick(eng::PointerEventData& data) override;
    // Does not flip m_isDisable: it shows the current value and notifies listeners, so callers set
    // the flag first.
    void toggle();
};

}  // namespace Vantor
