/*
 * Starts effects for one object through the shared VTAudioManager and keeps two lists, loops
 * already started and loops still in their delay, so that either can be stopped later. Every start
 * ends in playSound, at once or by way of the playLater routine; calls with an id first turn it
 * into a clip. Stopping a loop looks in both lists, and onDisable empties both. One-shots are not
 * remembered.
 */
#include "audio/kl_audio_ctrl.h"

#include <algorithm>

#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "engine/core/object.h"

namespace Tesk {

using Vantor::VTAudioClips;
using Vantor::VTAudioManager;

namespace {
// Delays up to this many seconds count as none, so a zero or negative delay plays within the call
// instead of through a routine.
constexpr float kNoDelay = 0.00001f;
}

KLAudioCtrl& KLAudioCtrl::On(eng::Object& object) {
    if (auto* c = object.get<KLAudioCtrl>()) return *c;
    return *object.add<KLAudioCtrl>();
}

bool KLAudioCtrl::HasLoop(const std::string& name) const {
    return std::any_of(m_sounds.begin(), m_sounds.end(),
                       [&](const auto& e) { return e.first == name; });
}

void KLAudioCtrl::playSound(const Clip& clip, bool loop) {
    if (!clip) return;
    const std::string name = clip->clipName();
    // A loop already listed under this clip name is not started again. One-shots skip the test and
    // may overlap.
    if (loop && HasLoop(name)) return;
    VTAudioManager::SP().PlaySound(clip, loop);
    if (loop) m_sounds.emplace_back(name, clip);
}

void KLAudioCtrl::PlaySFX(const std::string& audioID) {
    if (Clip clip = VTAudioClips::LoadById(audioID, "KLAudioCtrl::PlaySFX")) playSound(clip, false);
}

void KLAudioCtrl::PlayLoopSFX(const std::string& audioID) {
    if (Clip clip = VTAudioClips::LoadById(audioID, "KLAudioCtrl::PlayLoopSFX"))
        playSound(clip, true);
}

void KLAudioCtrl::PlaySound(const Clip& clip) {
    playSound(clip, false);
}

void KLAudioCtrl::PlayLoopSound(const Clip& clip) {
    playSound(clip, true);
}

// The clip is taken by value, so the suspended routine holds its own share of it. A reference
// could dangle once the caller has returned.
eng::Routine KLAudioCtrl::playLater(Clip clip, float delayTime, bool loop) {
    co_await eng::waitSeconds(delayTime);
    if (loop) {
        // Only the first waiting entry of this clip is this routine's; the
        // ids are not known inside the routine, and entries run in order.
        auto it = std::find_if(m_pendingLoops.begin(), m_pendingLoops.end(),
                               [&](const auto& e) { return e.first == clip; });
        // The delay is over, so the loop leaves the waiting list before playSound enters it in
        // m_sounds.
        if (it != m_pendingLoops.end()) m_pendingLoops.erase(it);
    }
    playSound(clip, loop);
}

void KLAudioCtrl::PlaySoundFSMAction(const Clip& clip, float delayTime, bool loop) {
    if (!clip) return;
    if (delayTime <= kNoDelay) {
        playSound(clip, loop);
        return;
    }
    const eng::RoutineId id = startRoutine(playLater(clip, delayTime, loop), "playLater");
    // A loop that has not started yet must still be stoppable: a state left
    // before the delay ends stops its loop before it is heard.
    if (loop) m_pendingLoops.emplace_back(clip, id);
}

void KLAudioCtrl::cancelPending(Clip clip) {
    for (auto it = m_pendingLoops.begin(); it != m_pendingLoops.end();) {
        // A null clip matches every entry, which is how onDisable drops them all. The iterator
        // advances by hand only for a skipped entry, because erase already returns the next one.
        if (clip && it->first != clip) {
            ++it;
            continue;
        }
        stopRoutine(it->second);
        it = m_pendingLoops.erase(it);
    }
}

void KLAudioCtrl::PlaySFXFSMAction(const std::string& audioID, float delayTime, bool loop) {
    PlaySoundFSMAction(VTAudioClips::LoadById(audioID, "KLAudioCtrl::PlaySFXFSMAction"), delayTime,
                       loop);
}

void KLAudioCtrl::StopLoopSFX(const std::string& audioID) {
    // The map is keyed by clip name: an id with folders names its last part.
    const std::string name = VTAudioClips::NameOf(audioID);
    // Only a name is known here, so the first waiting clip with that name is looked up, and
    // cancelPending then removes every entry holding that same clip. For the id "Boss/Pdj004" the
    // name compared is "Pdj004".
    auto waiting = std::find_if(m_pendingLoops.begin(), m_pendingLoops.end(),
                                [&](const auto& e) { return e.first->clipName() == name; });
    if (waiting != m_pendingLoops.end()) cancelPending(Clip(waiting->first));
    auto it = std::find_if(m_sounds.begin(), m_sounds.end(),
                           [&](const auto& e) { return e.first == name; });
    if (it == m_sounds.end()) return;
    VTAudioManager::SP().StopSound(it->second);
    m_sounds.erase(it);
}

void KLAudioCtrl::StopLoopSound(const Clip& clip) {
    if (!clip) return;
    cancelPending(clip);
    // Matched by clip pointer, not by name as in StopLoopSFX, so another clip object with the same
    // name does not count.
    auto it = std::find_if(m_sounds.begin(), m_sounds.end(),
                           [&](const auto& e) { return e.second == clip; });
    if (it == m_sounds.end()) return;
    VTAudioManager::SP().StopSound(it->second);
    m_sounds.erase(it);
}

void KLAudioCtrl::onDisable() {
    cancelPending(nullptr);
    // Without this test SP() would build a new manager merely to stop sounds it never had.
    // Forgetting the loops is enough when the manager is gone.
    if (!VTAudioManager::Exists()) {
        m_sounds.clear();
        return;
    }
    for (auto& [name, clip] : m_sounds) VTAudioManager::SP().StopSound(clip);
    m_sounds.clear();
}

}  // namespace Tesk
