// The full-screen panel of a stand-in advertisement: "advertisement", a
// countdown and a close button. It reports to the stand-in network that made
// it; the network outlives it.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace Vantor {

class VTStandInAd : public eng::Component {
public:
    // Set by the network when it shows the panel.
    float m_Seconds = 5;
    bool m_CloseWhenDone = false;        // an interstitial goes by itself
    std::function<void()> onFinished;    // the countdown ran to its end
    std::function<void(bool)> onClosed;  // closed; true when it had finished

    bool Finished() const { return m_finished; }
    float Remaining() const { return m_remaining; }
    void Close();

protected:
    void awake() override;
    void update() override;

private:
    void showCountdown();
    float m_remaining = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_closed = false;
};

}  // namespace Vantor
