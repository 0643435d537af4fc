#include "platform/bridge/desktop/vt_stand_in_ad.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/text.h"
#include "game/flow/flow_scenes.h"

namespace Vantor {

void VTStandInAd::awake() {
    if (eng::Object* close = object().find("Close"))
        close->add<Tesk::JClickCallback>()->onClick = [this] { Close(); };
}

void VTStandInAd::update() {
    if (!m_started) {
        m_started = true;
        // Read at the first update, so a length set after awake() still counts.
        m_remaining = m_Seconds;
    } else if (!m_finished) {
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        m_remaining -= world().time().unscaledDelta;
    }
    if (!m_finished && m_remaining <= 0) {
        m_remaining = 0;
        // Set before the callback, so a Close() made inside it already reports true.
        m_finished = true;
        if (onFinished) onFinished();
        if (m_CloseWhenDone) {
            Close();
            return;
        }
    }
    showCountdown();
}

void VTStandInAd::showCountdown() {
    eng::Object* label = object().find("Countdown");
    auto* text = label ? label->get<eng::gui::Text>() : nullptr;
    if (!text) return;
    // Rounded up: 4.2 seconds left shows 5.
    const int seconds = static_cast<int>(std::ceil(m_remaining));
    std::string s = m_finished ? std::string() : std::to_string(seconds);
    if (text->text != s) text->text = std::move(s);
}

void VTStandInAd::Close() {
    if (m_closed) return;
    m_closed = true;
    // Callback and result are taken out first, as destroying the object takes this component with
    // it.
    auto closed = std::move(onClosed);
    const bool finished = m_finished;
    world().destroy(object());
    if (closed) closed(finished);
}

}  // namespace Vantor
