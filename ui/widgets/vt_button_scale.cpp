/*
 * Turns pointer events into a pressed scale, a delayed click and a long-press signal. Down and up
 * set m_isDown, which the scheduled onLoop reads.
 */
#include "ui/widgets/vt_button_scale.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/schedule/vt_schedule.h"
#include "ui/widgets/vt_ui_material.h"

namespace Vantor {

void VTButtonScale::awake() {
    if (!m_image) {
        // An image assigned beforehand is used as it stands; only one looked up here goes through
        // giveUIMaterial.
        m_image = object().get<eng::gui::Image>();
        if (m_image) giveUIMaterial(*m_image);
    }
}

void VTButtonScale::interactable(bool v) {
    if (m_Interactable == v) return;
    m_Interactable = v;
    if (auto* img = m_image.get()) setGray(*img, !v);
}

void VTButtonScale::onEnable() {
    m_isDown = false;
    if (m_isLongPress)
        VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&VTButtonScale::onLoop, this), this,
                                          500, false);
}

void VTButtonScale::onDisable() {
    m_isDown = false;
    if (m_isLongPress)
        VTSchedule::SP().RemoveSchedule(VTLoopHandler::Bind(&VTButtonScale::onLoop, this), this);
}

void VTButtonScale::onDestroy() {
    VTSchedule::SP().RemoveAllSchedule(this);
}

bool VTButtonScale::accepts(const eng::PointerEventData& data) const {
    // Touches carry the left button too.
    return m_Interactable && data.button == eng::PointerButton::Left;
}

void VTButtonScale::onPointerDown(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    transform().setLocalScale({scale, scale, 1});
    m_isDown = true;
}

void VTButtonScale::onPointerUp(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    transform().setLocalScale({1, 1, 1});
    m_isDown = false;
}

void VTButtonScale::onPointerClick(eng::PointerEventData& data) {
    if (!accepts(data)) return;
    // The button is passed as a parameter because a capture would live in the temporary lambda,
    // which is gone when the coroutine resumes, while parameters are kept in the coroutine's
    // frame.
    startRoutine([](VTButtonScale* self) -> eng::Routine {
        co_await eng::nextFrame();
        self->onClick.Invoke();
    }(this));
}

void VTButtonScale::onLoop(float) {
    // The press is sampled only when the schedule calls, so one released before that gives no long
    // press.
    if (m_isDown) onLongPress.Invoke();
}

}  // namespace Vantor
