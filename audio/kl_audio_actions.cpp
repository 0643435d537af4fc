/*
 * Lets state machines start and stop sound. The KL play actions go through the owner's
 * KLAudioCtrl, which remembers loops, the stop actions go straight to VTAudioManager, and the
 * music cut is sent as an event. Enter reads the parameters, starts or stops the sound and
 * finishes without waiting for it to end. Exit then stops a loop the same action started, when
 * stopOnExit asks for it.
 */
#include "audio/kl_audio_actions.h"

#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "audio/vt_audio_source.h"
#include "engine/core/log.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "framework/events/vt_event_manager.h"

namespace Tesk {

using Vantor::VTAudioClips;
using Vantor::VTAudioManager;

// ---- by id ------------------------------------------------------------------------

void KLAudioIDPlay::enter() {
    KLAudioCtrl& ctrl = KLAudioCtrl::On(owner());
    m_KLAudioCtrl = &ctrl;
    // The values are kept from entry, so exit() stops what was started here even if a parameter
    // reads differently by then.
    id_ = audioID.get(*this);
    loop_ = isLoop.get(*this);
    stop_ = stopOnExit.get(*this);
    ctrl.PlaySFXFSMAction(id_, delayTime.get(*this), loop_);
    finish();
}

void KLAudioIDPlay::exit() {
    // Both flags are needed: a one-shot plays out even when stopOnExit is set.
    if (!loop_ || !stop_) return;
    if (KLAudioCtrl* ctrl = m_KLAudioCtrl.get()) ctrl->StopLoopSFX(id_);
}

void KLAudioIDStop::enter() {
    auto clip = VTAudioClips::LoadById(audioID.get(*this), "KLAudioIDStop in " + where());
    if (!clip) return;
    // Goes to the manager, not to the owner's KLAudioCtrl, so the loop stops whichever object
    // started it.
    VTAudioManager::SP().StopSound(clip);
    finish();
}

// ---- by clip ----------------------------------------------------------------------

void KLAudioPlay::enter() {
    KLAudioCtrl& ctrl = KLAudioCtrl::On(owner());
    m_KLAudioCtrl = &ctrl;
    // A missing clip comes back null. The control ignores null, so the action still finishes,
    // without a sound.
    clip_ = VTAudioClips::Load(audioClip.get(*this), "KLAudioPlay in " + where());
    loop_ = isLoop.get(*this);
    stop_ = stopOnExit.get(*this);
    ctrl.PlaySoundFSMAction(clip_, delayTime.get(*this), loop_);
    finish();
}

void KLAudioPlay::exit() {
    if (!loop_ || !stop_) return;
    if (KLAudioCtrl* ctrl = m_KLAudioCtrl.get()) ctrl->StopLoopSound(clip_);
}

void KLAudioStop::enter() {
    // A null clip is ignored by StopSound, so unlike KLAudioIDStop this action finishes even when
    // the clip is missing.
    VTAudioManager::SP().StopSound(
        VTAudioClips::Load(audioClip.get(*this), "KLAudioStop in " + where()));
    finish();
}

// ---- music --------------------------------------------------------------------------

void JCutMusic::enter() {
    // The order of the arguments is the contract with JAudioManager, which reads the track at 0,
    // the loop flag at 1 and the next track at 2. Both classes declare the event name, and the two
    // texts must stay equal.
    Vantor::VTEventManager::SP().ExecuteEvent(
        E_CutBgMusic, {targetBgm.get(*this), isLoop.get(*this), nextBgm.get(*this)});
    finish();
}

// ---- generic ------------------------------------------------------------------------

namespace {
// Plays or stops every audio source on the target: the game's (through the
// manager) and the engine's own.
void eachSource(const eng::FsmAction& a, const eng::FsmTarget& target, bool play) {
    eng::Object* o = target.get(a);
    if (!o) {
        eng::log::warn(a.machine().object().path(), ": ", a.where(), ": no object '", target.path,
                       "' to sound");
        return;
    }
    // Both kinds of source are tried, so an object carrying one of each sounds both. The warning
    // comes only when neither kind was found.
    bool any = false;
    for (auto* s : o->getAll<Vantor::VTAudioSource>()) {
        play ? s->Play() : s->Stop();
        any = true;
    }
    for (auto* s : o->getAll<eng::AudioSource>()) {
        play ? s->play() : s->stop();
        any = true;
    }
    if (!any)
        eng::log::warn(a.machine().object().path(), ": ", a.where(), ": '", o->path(),
                       "' has no audio source");
}
}  // namespace

void FsmPlaySound::enter() {
    const std::string path = clip.get(*this);
    if (path.empty()) {
        // playing_ is not set on this path, so exit() leaves the target's sources playing.
        eachSource(*this, target, true);
    } else if ((playing_ = VTAudioClips::Load(path, "PlaySound in " + where()))) {
        VTAudioManager::SP().PlaySound(playing_, loop.get(*this));
        // The clip is kept only for a loop that must end with the state. With loop true and
        // stopOnExit false it is dropped, and the loop plays on after the state is left.
        if (!loop.get(*this) || !stopOnExit.get(*this)) playing_ = nullptr;
    }
    finish();
}

void FsmPlaySound::exit() {
    if (playing_) VTAudioManager::SP().StopSound(playing_);
    playing_ = nullptr;
}

void FsmStopSound::enter() {
    const std::string path = clip.get(*this);
    if (path.empty())
        eachSource(*this, target, false);
    else
        VTAudioManager::SP().StopSound(VTAudioClips::Load(path, "StopSound in " + where()));
    finish();
}

void registerAudioActions() {
    using eng::FsmActions;
    // The texts are the names the registry knows, and they need not match the C++ ones:
    // FsmPlaySound is listed as "PlaySound".
    FsmActions::add<KLAudioIDPlay>("KLAudioIDPlay")
        .required("audioID", &KLAudioIDPlay::audioID)
        .param("isLoop", &KLAudioIDPlay::isLoop)
        .param("delayTime", &KLAudioIDPlay::delayTime)
        .param("stopOnExit", &KLAudioIDPlay::stopOnExit);
    FsmActions::add<KLAudioPlay>("KLAudioPlay")
        .required("audioClip", &KLAudioPlay::audioClip)
        .param("isLoop", &KLAudioPlay::isLoop)
        .param("delayTime", &KLAudioPlay::delayTime)
        .param("stopOnExit", &KLAudioPlay::stopOnExit);
    FsmActions::add<KLAudioIDStop>("KLAudioIDStop").required("audioID", &KLAudioIDStop::audioID);
    FsmActions::add<KLAudioStop>("KLAudioStop").required("audioClip", &KLAudioStop::audioClip);
    FsmActions::add<JCutMusic>("JCutMusic")
        .required("targetBgm", &JCutMusic::targetBgm)
        .param("isLoop", &JCutMusic::isLoop)
        .param("nextBgm", &JCutMusic::nextBgm);
    FsmActions::add<FsmPlaySound>("PlaySound")
        .param("clip", &FsmPlaySound::clip)
        .param("loop", &FsmPlaySound::loop)
        .param("stopOnExit", &FsmPlaySound::stopOnExit)
        .param("target", &FsmPlaySound::target);
    FsmActions::add<FsmStopSound>("StopSound")
        .param("clip", &FsmStopSound::clip)
        .param("target", &FsmStopSound::target);
}

}  // namespace Tesk
