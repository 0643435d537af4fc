// The step-by-step guides. A guide darkens the screen with its mask except
// for the current target, puts its marker on it and lets only taps inside it
// through; the level's machines fire "E_PushGuide" (action JPushGuide) when
// the player has done what the step asks. The controllers live in the guide
// panel template (UI/JGuidePanel), each hidden until started.
//   JGuideCtrl     the first guide of the game, with its dialogs; chains
//                  into the coin guide once per game
//   JGuideCtrl2    a plain guide (JGuid1_1.StartGuid2)
//   JGuidCoinsCtrl the coin guide pointing at the HUD's coin button
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/kl_event.h"

namespace Tesk {

class XGuideImage;
class JGuideTarget;

// What the three controllers share: the targets in step order, the mask, the
// marker and the current step.
class JGuideCore : public eng::Component {
public:
    static constexpr const char* E_PushGuide = JEvents::E_PushGuide;
    // Seconds a step's target may be missing (not loaded, hidden) before the
    // guide gives up rather than hold every tap.
    static constexpr float kMissingGrace = 0.5f;

    eng::Ref<eng::Object> trans;                    // the marker
    eng::Ref<XGuideImage> imgMask;                  // the mask
    std::vector<eng::Ref<eng::Object>> targetRect;  // one per step, each with a JGuideTarget

    int mIndex = 0;

    // Subscribes "E_PushGuide" and starts at step 0 (a running guide starts over).
    void InitFunc();
    bool IsRunning() const { return mRunning; }
    // Ends the guide where it stands: hidden, unsubscribed, nothing chained.
    void Stop();

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

    // Hooks of the kinds: before step 0, at each step, at the end.
    virtual void onStart() {}
    virtual void onStep(int /*index*/) {}
    virtual void onOver() {}
    // The target was placed this frame (the coin guide copies its picture).
    virtual void onPlaced(JGuideTarget& /*target*/, bool /*firstTime*/) {}

    JGuideTarget* currentTarget() const;

private:
    void PushGuide();
    void UpdateGuide();
    void follow(float dt);
    void finish(bool chained);

    bool mRunning = false;
    bool mPlaced = false;
    float mMissing = 0;
};

// Holds the last made controller of a kind, as a component singleton does.
template <class T>
class JGuideSingle : public JGuideCore {
public:
    static T* Instance() { return s_instance.get(); }

protected:
    void awake() override {
        s_instance = eng::Ref<T>(static_cast<T*>(this));
        JGuideCore::awake();
    }

private:
    static inline eng::Ref<T> s_instance;
};

class JGuideCtrl : public JGuideSingle<JGuideCtrl> {
protected:
    void onStart() override;
    void onStep(int index) override;
    void onOver() override;
};

class JGuideCtrl2 : public JGuideSingle<JGuideCtrl2> {};

class JGuidCoinsCtrl : public JGuideSingle<JGuidCoinsCtrl> {
public:
    std::vector<eng::Ref<eng::Object>> goArray;  // shown one per step (the step's text)

protected:
    void onStep(int index) override;
    void onPlaced(JGuideTarget& target, bool firstTime) override;
};

// True while any of the three guides runs.
bool AnyGuideRunning();
// Shows the guide panel so its controllers exist; false without one.
bool ShowGuidePanel();

void registerGuideCtrlTypes();

}  // namespace Tesk
