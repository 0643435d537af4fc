// A question with two answers over everything else (quitting, starting a
// chapter again). Built from "UI/ConfirmPanel" on the UI canvas; it goes when
// answered, on the back key (as Cancel) and when its scene ends.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/flow/j_back_key.h"

namespace Tesk {

class JConfirmPanel : public eng::Component, public JBackHandler {
public:
    static constexpr const char* Template = "UI/ConfirmPanel";
    struct Texts {
        std::string title, body, ok;  // Cancel is the shared "Common/Cancel"
    };

    // The shown panel, or null when the template cannot be made (logged).
    // `onOk` runs once, after the panel went, when the player says yes.
    static JConfirmPanel* Show(const Texts& texts, std::function<void()> onOk);

    void Answer(bool ok);
    bool OnBackKey() override;

protected:
    void onDestroy() override;

private:
    std::function<void()> m_onOk;
    int m_sceneConnection = 0;
    bool m_answered = false;
};

}  // namespace Tesk
