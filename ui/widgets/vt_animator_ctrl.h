// Drives the animation player on the same object: play, pause, freeze on the
// first or last frame, and the end-of-clip and named clip events.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"

namespace Vantor {

class VTAnimatorCtrl : public eng::Component {
public:
    bool m_IsAutoPlay = false;
    std::function<void(const std::string& clip)> onComplete;
    std::function<void(const std::string& clip)> onLoopComplete;
    std::function<void(const std::string& clip, const std::string& event)> onEvent;
    eng::Ref<eng::Animator> m_animator;
    std::string m_clipName;
    std::string m_curAnimationState;

    void Play(const std::string& name) { Play(name, 0, 0); }
    void Play(const std::string& name, int layer, float normalizedTime);
    void Stop() { enable(false); }
    void Pasue() { enable(false); }
    void Resume() { enable(true); }
    void StopBegain(const std::string& name) { freeze(name, 0); }
    void StopEnd(const std::string& name) { freeze(name, 1); }

    // Called by clip events: one at a clip's end, others by name.
    void onVTAnimateComplete();
    void onVTEvent(const std::string& eventName);
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;

private:
    void enable(bool on) {
        if (auto* a = m_animator.get()) a->setEnabled(on);
    }
    void freeze(const std::string& name, float at);
};

}  // namespace Vantor
