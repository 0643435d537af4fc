// What levels use to drive the guides, and the small components of the guide
// template.
#pragma once

#include <any>
#include <string_view>

#include "engine/core/component.h"
#include "engine/fsm/fsm_action.h"
#include "engine/tween/tween.h"

namespace Tesk {

// Machine action: the running guide goes one step on ("E_PushGuide").
class JPushGuide : public eng::FsmAction {
public:
    void enter() override;
};

// Machine action: fires "GuideOver" for the JGuideOverCom components.
class JGuideOver : public eng::FsmAction {
public:
    static constexpr const char* GuideOver = "GuideOver";
    void enter() override;
};

// On "GuideOver" it sets the machines of its object to "S_GuidOver".
class JGuideOverCom : public eng::Component {
protected:
    void awake() override;
    void onDestroy() override;
};

// Scene entry points (animation events, scripts): "StartGuid2" starts the
// plain guide, "StartGuidCoins" the coin guide once per game.
class JGuid1_1 : public eng::Component {
public:
    void StartGuid2();
    void StartGuidCoins();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

// The coin guide's label, in the device's language.
class GuidCoinsTipTxt : public eng::Component {
protected:
    void start() override;
};

// The pointing hand: it comes down onto its marker, over and over.
class GuidHandAnim : public eng::Component {
public:
    // Where each move starts above the marker (canvas units); 0: from the
    // top of the screen (the camera's size x 100 - 100).
    float startOffset = 0;
    float seconds = 1;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void run();
    eng::TweenHandle mTween;
    bool mStarted = false;
};

void registerGuideActionTypes();

}  // namespace Tesk
