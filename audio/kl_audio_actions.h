// The game's audio actions for level state machines. Each works on the
// machine's own object. Clips are named by resource path ("Sounds/Pkm002")
// or by name in the audio folder ("Pkm002"); ids by name in the audio folder.
#pragma once

#include <memory>
#include <string>

#include "audio/kl_audio_ctrl.h"
#include "engine/core/ref.h"
#include "engine/fsm/fsm_action.h"

namespace Tesk {

// Plays an effect by id through the object's KLAudioCtrl.
class KLAudioIDPlay : public eng::FsmAction {
public:
    eng::FsmParam<std::string> audioID;
    eng::FsmParam<bool> isLoop{false};
    eng::FsmParam<float> delayTime{0.0f};
    eng::FsmParam<bool> stopOnExit{false};
    eng::Ref<KLAudioCtrl> m_KLAudioCtrl;

    void enter() override;
    void exit() override;

private:
    std::string id_;
    bool loop_ = false, stop_ = false;
};

// The same with a clip.
class KLAudioPlay : public eng::FsmAction {
public:
    eng::FsmParam<std::string> audioClip;
    eng::FsmParam<bool> isLoop{false};
    eng::FsmParam<float> delayTime{0.0f};
    eng::FsmParam<bool> stopOnExit{false};
    eng::Ref<KLAudioCtrl> m_KLAudioCtrl;

    void enter() override;
    void exit() override;

private:
    std::shared_ptr<eng::AudioClip> clip_;
    bool loop_ = false, stop_ = false;
};

// Stops a looping effect by id, through the manager. A missing clip leaves
// the action unfinished.
class KLAudioIDStop : public eng::FsmAction {
public:
    eng::FsmParam<std::string> audioID;
    void enter() override;
};

class KLAudioStop : public eng::FsmAction {
public:
    eng::FsmParam<std::string> audioClip;
    void enter() override;
};

// Plays `targetBgm` and, after its length, goes on with `nextBgm` looping.
class JCutMusic : public eng::FsmAction {
public:
    static constexpr const char* E_CutBgMusic = "E_CutBgMusic";
    eng::FsmParam<std::string> targetBgm;
    eng::FsmParam<bool> isLoop{false};
    eng::FsmParam<std::string> nextBgm;
    void enter() override;
};

// The package's generic sound action: `clip` through the audio manager
// (loop, stopped on leaving the state when `stopOnExit`), or, without a
// clip, the audio sources on `target`.
class FsmPlaySound : public eng::FsmAction {
public:
    eng::FsmParam<std::string> clip;
    eng::FsmParam<bool> loop{false};
    eng::FsmParam<bool> stopOnExit{false};
    eng::FsmTarget target;

    void enter() override;
    void exit() override;

private:
    std::shared_ptr<eng::AudioClip> playing_;
};

// Stops a looping `clip`, or the audio sources on `target`.
class FsmStopSound : public eng::FsmAction {
public:
    eng::FsmParam<std::string> clip;
    eng::FsmTarget target;
    void enter() override;
};

void registerAudioActions();

}  // namespace Tesk
