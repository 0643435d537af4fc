/*
 * Plays, freezes and reports on clips of the animator found on the same object. start caches that
 * animator, Play and freeze drive it, and clip events come back through receiveMessage to the
 * callbacks.
 */
#include "ui/widgets/vt_animator_ctrl.h"

#include "engine/core/object.h"

namespace Vantor {

void VTAnimatorCtrl::start() {
    m_animator = object().get<eng::Animator>();
    auto* a = m_animator.get();
    if (!a) return;
    a->setEnabled(m_IsAutoPlay);
    if (m_IsAutoPlay) m_clipName = a->currentState(0).clipName;
}

void VTAnimatorCtrl::Play(const std::string& name, int layer, float normalizedTime) {
    m_clipName = name;
    m_curAnimationState = name;
    auto* a = m_animator.get();
    if (!a) return;
    a->play(name, layer, normalizedTime);
    a->setEnabled(true);
}

void VTAnimatorCtrl::freeze(const std::string& name, float at) {
    auto* a = m_animator.get();
    if (!a) return;
    m_curAnimationState = name;
    a->play(name, 0, at);
    // Applies the chosen frame before the animator is disabled; at is 0 for the first frame and 1
    // for the last.
    a->evaluate();
    a->setEnabled(false);
}

void VTAnimatorCtrl::onVTAnimateComplete() {
    auto* a = m_animator.get();
    if (a && a->currentState(0).loop) {
        if (onLoopComplete) onLoopComplete(m_clipName);
        return;
    }
    // Disabled before the callback, so a Play started from onComplete is not switched off again.
    if (a) a->setEnabled(false);
    if (onComplete) onComplete(m_clipName);
}

void VTAnimatorCtrl::onVTEvent(const std::string& eventName) {
    if (onEvent) onEvent(m_clipName, eventName);
}

bool VTAnimatorCtrl::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "onVTAnimateComplete") {
        onVTAnimateComplete();
        return true;
    }
    if (name == "onVTEvent") {
        // An argument that is not a std::string gives null, and the event is then reported with an
        // empty name.
        const auto* s = std::any_cast<std::string>(&arg);
        onVTEvent(s ? *s : std::string());
        return true;
    }
    return false;
}

}  // namespace Vantor
