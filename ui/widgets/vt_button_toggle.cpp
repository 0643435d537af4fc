/*
 * Flips a two-state button on a left click or through its setter and shows the state with the
 * image's override sprite.
 */
#include "ui/widgets/vt_button_toggle.h"

#include "engine/core/object.h"

namespace Vantor {

void VTButtonToggle::onPointerClick(eng::PointerEventData& data) {
    if (!m_interactable || data.button != eng::PointerButton::Left) return;
    m_isDisable = !m_isDisable;
    toggle();
    // onValueChange has already run inside toggle, so onClick listeners come second.
    onClick.Invoke(m_isDisable);
}

void VTButtonToggle::isDisable(bool v) {
    if (m_isDisable == v) return;
    m_isDisable = v;
    toggle();
}

void VTButtonToggle::toggle() {
    if (!m_image) m_image = object().get<eng::gui::Image>();
    if (auto* img = m_image.get()) img->overrideSprite = m_isDisable ? m_disableSp : nullptr;
    onValueChange.Invoke(m_isDisable);
}

}  // namespace Vantor
